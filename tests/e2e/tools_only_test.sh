#!/bin/sh
# Configures the tree as a machine set up with `tools/setup.sh --build-only`
# does and checks from CMake's trace that neither GoogleTest nor Google
# Benchmark is looked for, that the test, benchmark and fuzz folders are not
# read (the fuzzers are what needs clang), that the programs and the library
# are still defined, and that the build has no test.
#   cmake: the README's tools-only configure (-DK_BUILD_TESTS=OFF)
#   make:  `make run` and then `make install` (staged) in a fresh build tree,
#          with both test frameworks hidden from CMake, so that a configure
#          that looked for them would fail; the setup step is skipped
# Usage: tools_only_test.sh cmake|make SOURCE_DIR C_COMPILER CXX_COMPILER GENERATOR
set -eu
mode=$1
src=$2
cc=$3
cxx=$4
generator=$5
work=$(mktemp -d "${TMPDIR:-/tmp}/ktools.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

trace=$work/trace
compilers="-DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx"
case $mode in
  cmake)
    # shellcheck disable=SC2086
    cmake -S "$src" -B "$work/build" -G "$generator" -DK_BUILD_TESTS=OFF $compilers \
      --trace-expand --trace-redirect="$trace" >"$work/configure.log" 2>&1 ||
      { cat "$work/configure.log"; fail "the tools-only configure failed"; }
    ;;
  make)
    hide="-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON"
    make -C "$src" --no-print-directory run BUILD="$work/build" SETUP=0 JOBS=2 \
      CMAKE_ARGS="$hide $compilers --trace-expand --trace-redirect=$trace" >"$work/run.log" 2>&1 ||
      { cat "$work/run.log"; fail "make run failed"; }
    ;;
  *) fail "unknown mode $mode" ;;
esac

if grep -E '^[^ ]+\([0-9]+\): +find_package\((GTest|benchmark)( |\))' "$trace"; then
  fail "a tools-only configure looks for GoogleTest or Google Benchmark"
fi
if grep -E "^$src/(tests|bench|fuzz)/" "$trace" | head -3 | grep .; then
  fail "a tools-only configure reads tests/, bench/ or fuzz/"
fi
for definition in 'add_executable\(kprofile ' 'add_executable\(kprodump ' 'add_executable\(kprofile-lsp ' \
                  'add_library\(k2utils SHARED '; do
  grep -Eq "^[^ ]+\([0-9]+\): +$definition" "$trace" || fail "not defined: $definition"
done
ctest --test-dir "$work/build" -N | grep -q '^Total Tests: 0$' || fail "the tools-only build has tests"

if [ "$mode" = make ]; then
  [ -s "$work/build/run/K.PRO" ] || fail "make run wrote no K.PRO"
  grep -q "K.PRO has been successfully created" "$work/run.log" || { cat "$work/run.log"; fail "make run did not compile the sample"; }
  make -C "$src" --no-print-directory install BUILD="$work/build" DESTDIR="$work/stage" SETUP=0 JOBS=2 \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "make install failed"; }
  for file in bin/kprofile bin/kprodump include/k2utils.h; do
    [ -f "$work/stage/usr/local/$file" ] || fail "make install did not install $file"
  done
  find "$work/stage/usr/local" -name libk2utils.so.2 | grep -q . || fail "make install did not install the library"
  echo "tools-only make run and make install passed"
else
  echo "tools-only configure passed"
fi
