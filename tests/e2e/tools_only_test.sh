#!/bin/sh
# Configures the tree as the README's tools-only build does (-DK_BUILD_TESTS=OFF)
# and checks from CMake's trace that neither GoogleTest nor Google Benchmark
# is looked for, that the test, benchmark and fuzz folders are not read (the
# fuzzers are what needs clang), that the programs and the library are still
# defined, and that the build has no test.
# Usage: tools_only_test.sh SOURCE_DIR C_COMPILER CXX_COMPILER GENERATOR
set -eu
src=$1
cc=$2
cxx=$3
generator=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/ktools.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

trace=$work/trace
cmake -S "$src" -B "$work/build" -G "$generator" -DK_BUILD_TESTS=OFF \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
  --trace-expand --trace-redirect="$trace" >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the tools-only configure failed"; }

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
echo "tools-only configure passed"
