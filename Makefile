# Thin wrapper over CMake.  `make run` builds the compiler alone and
# compiles the sample profile, `make test` builds and runs every test
# (plain and sanitized builds); each first installs the Debian packages it
# needs that are missing (tools/setup.sh, which returns at once when none
# is; SETUP=0 skips that step),
# `make test32` the same suite as a 32-bit build, `make fuzz` runs each
# fuzzer for FUZZ_SECONDS (`make fuzz-short`: one minute, as CI does),
# `make bench` runs the benchmark suite (bench/run.sh; slow, not part of test).
# `make setup` installs the Debian packages all of this needs (tools/setup.sh);
# `make install` installs into $(DESTDIR)$(PREFIX) (default /usr/local).
BUILD      ?= build
BUILD_SAN  ?= build-asan
BUILD_BENCH ?= build-bench
JOBS       ?= $(shell nproc)
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo -G Ninja)
BUILD_32   ?= build-m32
GTEST_SRC  ?= /usr/src/googletest
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 600
PREFIX     ?= /usr/local
DESTDIR    ?=
SETUP      ?= 1
# More arguments for the configure steps (a test hides GoogleTest this way).
CMAKE_ARGS ?=

.PHONY: all configure configure-tools build run test test-plain test-asan test32 fuzz fuzz-short bench clean \
	install setup setup-build-only setup-tests

# tools/setup.sh, unless SETUP=0; on failure, what to do instead.
define setup_step
	@if [ "$(SETUP)" != 0 ]; then tools/setup.sh $(1) || { \
	  echo "make: tools/setup.sh $(1) failed: install the packages it names, or skip this step with SETUP=0" >&2; \
	  exit 1; }; fi
endef

all: build

configure:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

# A build tree not configured yet is configured for the programs and the
# library alone, so that neither GoogleTest nor Google Benchmark is needed
# (`make test` turns the tests on in the same tree).
configure-tools:
	[ -f $(BUILD)/CMakeCache.txt ] || \
	  cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK_BUILD_TESTS=OFF $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

setup-build-only:
	$(call setup_step,--build-only)

setup-tests:
	$(call setup_step,)

# Only the compiler: the tests, fuzzers and benchmarks are left for `make test`.
run: setup-build-only
	@$(MAKE) --no-print-directory configure-tools
	cmake --build $(BUILD) -j $(JOBS) --target kprofile
	mkdir -p $(BUILD)/run
	$(BUILD)/compiler/kprofile -o $(BUILD)/run/K.PRO examples/kprofile.def
	@echo "Output: $(BUILD)/run/K.PRO ($$(wc -c < $(BUILD)/run/K.PRO) bytes)"

test-plain:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DK_BUILD_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DK_SANITIZE=ON -DK_BUILD_TESTS=ON $(CMAKE_ARGS)
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The setup step first, then both builds in turn.
test: setup-tests
	@$(MAKE) --no-print-directory test-plain
	@$(MAKE) --no-print-directory test-asan

bench:
	bench/run.sh $(BUILD_BENCH)

# GoogleTest is built for -m32 from its sources first; the suite finds it there.
test32:
	cmake -S $(GTEST_SRC) -B $(BUILD_32)/googletest $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32 -DBUILD_GMOCK=OFF \
	  -DCMAKE_INSTALL_PREFIX=$(abspath $(BUILD_32))/gtest >/dev/null
	cmake --build $(BUILD_32)/googletest -j $(JOBS)
	cmake --install $(BUILD_32)/googletest >/dev/null
	cmake -S . -B $(BUILD_32) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_FLAGS=-m32 -DCMAKE_CXX_FLAGS=-m32 -DGTest_DIR=$(abspath $(BUILD_32))/gtest/lib/cmake/GTest
	cmake --build $(BUILD_32) -j $(JOBS)
	cd $(BUILD_32) && ctest --output-on-failure -j $(JOBS)

fuzz:
	BUILD_FUZZ=$(BUILD_FUZZ) fuzz/run.sh $(FUZZ_SECONDS)

fuzz-short:
	BUILD_FUZZ=$(BUILD_FUZZ) fuzz/run.sh 60

setup:
	tools/setup.sh

# Wraps cmake --install: the programs, the library (libk2utils.so.2), its
# header, pkg-config file and CMake package, the man pages and the example
# host.  $(BUILD) is configured only when it has not been yet, and then for
# the tools alone: after `make`, a `sudo make install` finds nothing to
# build and only installs.
install:
	@$(MAKE) --no-print-directory configure-tools
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_32) $(BUILD_FUZZ)
