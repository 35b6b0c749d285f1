# Thin wrapper over CMake.  `make run` builds the compiler alone and
# compiles the sample profile, `make test` builds and runs every test
# (plain and sanitized builds),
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

.PHONY: all configure build run test test-plain test-asan test32 fuzz fuzz-short bench clean install setup

all: build

configure:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the compiler: the tests, fuzzers and benchmarks are left for `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target kprofile
	mkdir -p $(BUILD)/run
	cd $(BUILD)/run && ../compiler/kprofile ../../examples/kprofile.def
	@echo "Output: $(BUILD)/run/K.PRO ($$(wc -c < $(BUILD)/run/K.PRO) bytes)"

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(BUILD_SAN) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DK_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)
	cd $(BUILD_SAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-plain test-asan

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
# host.  $(BUILD) is configured only when it has not been yet: after `make`,
# a `sudo make install` finds nothing to build and only installs.
install:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(MAKE) build
	cmake --build $(BUILD) -j $(JOBS)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_32) $(BUILD_FUZZ)
