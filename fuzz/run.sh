#!/usr/bin/env bash
# Builds the fuzzers, writes their seed corpora from the test fixtures and
# runs each fuzzer for SECONDS (all of them at the same time).  Exits 1 when
# any fuzzer finds a crash, a leak, a timeout or a broken property; the
# input that shows it is left in $BUILD_FUZZ/findings/<fuzzer>/.
#
#   fuzz/run.sh [SECONDS] [FUZZER...]     (default: 60 s; all five fuzzers)
#
# The corpus each run finds is kept in $BUILD_FUZZ/corpus/<fuzzer>/ and is
# the starting point of the next run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_FUZZ:-$root/build-fuzz}
case $build in /*) ;; *) build=$root/$build ;; esac
seconds=${1:-60}
shift || true
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=(compiler kpro util_state util_profile lsp)

mkdir -p "$build"
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
CC=clang CXX=clang++ cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DK_SANITIZE=ON -DK_FUZZ=ON -DK_BUILD_TESTS=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; exit 1; }
cmake --build "$build" --target fuzzers -j "$(nproc)" >"$build/build.log" 2>&1 ||
  { tail -40 "$build/build.log"; exit 1; }

# Seeds: the sample profile and the profile texts of the compiler's and the
# tools' tests; the compiled form of each for the reader.
rm -rf "$build/seeds"
shopt -s nullglob
"$build/fuzz/kfuzz_seeds" "$build/seeds" "$root"/examples/*.def "$root"/compiler/*/*_test.cc "$root"/language/*_test.cc \
  "$root"/tools/kprodump/*_test.cc "$root"/tests/e2e/*.def
# The language server's: its protocol table's rows, and the profile texts
# as documents.
"$build/fuzz/kfuzz_lsp_seeds" "$build/seeds/lsp" >/dev/null
cp "$build/seeds/compiler/"* "$build/seeds/lsp/"

# Words of the profile language and the key names, for the text fuzzers.
dict=$build/profile.dict
grep -ohE '"[A-Z][A-Z0-9_]{1,30}"' "$root"/compiler/*/*.cc \
  "$root"/keys/*.cc | sort -u >"$dict"
printf '%s\n' '" = "' '"\x1e"' '"EXTENSION = "' '"_RESET"' '"/*"' >>"$dict"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
pids=()
for name in "${fuzzers[@]}"; do
  corpus=$build/corpus/$name
  findings=$build/findings/$name
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
           -artifact_prefix="$findings/")
  case $name in compiler | util_profile | lsp) options+=(-dict="$dict") ;; esac
  (cd "$findings" && "$build/fuzz/fuzz_$name" "${options[@]}" "$corpus" "$build/seeds/$name" \
     >"$build/fuzz_$name.log" 2>&1) &
  pids+=($!)
done

status=0
passed=0
failed=0
for i in "${!fuzzers[@]}"; do
  name=${fuzzers[$i]}
  log=$build/fuzz_$name.log
  if wait "${pids[$i]}"; then
    execs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?')
    echo "fuzz_$name: no finding in ${seconds}s, $execs runs"
    passed=$((passed + 1))
  else
    status=1
    failed=$((failed + 1))
    echo "fuzz_$name: FINDING (log: $log)"
    grep -aE 'ERROR|runtime error|SUMMARY|fuzzer:|function code|clipboard:|K\.PRO:|Test unit written' "$log" |
      grep -v '^ *#' | head -12 | sed 's/^/  /'
  fi
done
echo "fuzzers: $passed passed, $failed failed"
exit $status
