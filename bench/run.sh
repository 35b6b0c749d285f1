#!/usr/bin/env bash
# The whole benchmark suite (`make bench`):
#   1. compiler throughput (MB/s, lines/s, peak memory) on generated profiles
#   2. library services on the stand-in editor (time, peak memory)
#   3. instruction-count ratios n / 8n for every shape (callgrind), and the
#      cost of -W: against the plain run, and from n to 8n
#   4. the compiler's instructions per line against the bare reader's
#      (kbench_reader, the reading rules alone) on the same input (callgrind)
#   5. kprofile against msgfmt on inputs of the same byte size
#   6. peak memory of a 1M-line profile against 3 x K.PRO + 8 MB
#   7. a profile over the size limit (2^31 bytes): refused, the old K.PRO kept
# It ends with a summary and exits 1 when a limit is not met.
#
#   bench/run.sh [BUILD_DIR]        (default build-bench)
# Environment: KBENCH_SKIP="ratios reader msgfmt memory overlimit" leaves steps out;
# KBENCH_FILTER=regex passes --benchmark_filter to the harnesses.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${1:-build-bench}
skip=" ${KBENCH_SKIP:-} "
jobs=$(nproc 2>/dev/null || echo 4)

# A fresh Debian machine lacks some of the tools; as root, install them as
# .ci/run does.
if command -v apt-get >/dev/null && [ "$(id -u)" = 0 ]; then
  tools/setup.sh >/dev/null
fi

gen=$(command -v ninja >/dev/null && echo "-G Ninja" || true)
cmake -S . -B "$build" $gen -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$jobs" --target kprofile kbench_gen kbench_reader kbench_compiler kbench_library >/dev/null
bench=$build/bench
kprofile=$root/$build/compiler/kprofile
[ -x "$bench/kbench_compiler" ] || { echo "bench: Google Benchmark is missing (libbenchmark-dev)" >&2; exit 2; }

filter=()
[ -n "${KBENCH_FILTER:-}" ] && filter=(--benchmark_filter="$KBENCH_FILTER")
summary=()
status=0
note() { summary+=("$1"); case $1 in *FAIL*) status=1 ;; esac; }

echo "== Machine"
echo "$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -1), $(nproc) CPUs," \
     "$(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo) memory, $(uname -sr)"
echo

echo "== Compiler throughput"
"$bench/kbench_compiler" --benchmark_counters_tabular=true "${filter[@]}"
echo
echo "== Library services (stand-in editor)"
"$bench/kbench_library" --benchmark_counters_tabular=true "${filter[@]}"
echo

if [[ $skip != *" ratios "* ]]; then
  echo "== Instruction counts at n and 8n (callgrind)"
  if bench/ratios.sh "$build"; then note "ratios n/8n at or below 9, -W/plain at or below 1.5 (ok)"
  else note "ratios n/8n or -W/plain: FAIL"; fi
  echo
fi

if [[ $skip != *" reader "* ]]; then
  echo "== Instructions per line against the bare reader (callgrind, same input)"
  if bench/reader_ratio.sh "$build"; then note "compiler / bare reader per line: all at or below 3 (ok)"
  else note "compiler / bare reader per line: above 3 (FAIL)"; fi
  echo
fi

tmp=$(mktemp -d "$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )/kbench-run-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
"$bench/kbench_gen" realistic 1000000 "$tmp/profile.def"
bytes=$(wc -c < "$tmp/profile.def")

# Best wall time of three runs of a command, in seconds.
best_of_3() {
  local best="" t0 t1 t
  for _ in 1 2 3; do
    t0=$(date +%s.%N)
    "$@" >/dev/null 2>&1
    t1=$(date +%s.%N)
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.4f", b - a }')
    if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
  done
  echo "$best"
}

if [[ $skip != *" msgfmt "* ]] && command -v msgfmt >/dev/null; then
  echo "== kprofile against msgfmt (inputs of $bytes bytes)"
  "$bench/kbench_gen" po "$bytes" "$tmp/catalogue.po"
  pobytes=$(wc -c < "$tmp/catalogue.po")
  tk=$(cd "$tmp" && best_of_3 "$kprofile" profile.def)
  tm=$(cd "$tmp" && best_of_3 msgfmt -o catalogue.mo catalogue.po)
  read -r rk rm ratio < <(awk -v b="$bytes" -v p="$pobytes" -v k="$tk" -v m="$tm" \
    'BEGIN { printf "%.1f %.1f %.2f\n", b / k / 1e6, p / m / 1e6, (b / k) / (p / m) }')
  printf '%-10s %12s bytes %8s s %8s MB/s\n' kprofile "$bytes" "$tk" "$rk" msgfmt "$pobytes" "$tm" "$rm"
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r >= 5 ? "ok" : "FAIL") }')
  echo "ratio kprofile / msgfmt: $ratio (at least 5: $verdict)"
  note "kprofile/msgfmt bytes per second: $ratio ($verdict)"
  echo
fi

if [[ $skip != *" memory "* ]]; then
  echo "== Peak memory of a 1M-line profile"
  (cd "$tmp" && /usr/bin/time -f '%M' -o time.txt "$kprofile" profile.def >/dev/null)
  peak=$(cat "$tmp/time.txt")
  kpro=$(wc -c < "$tmp/K.PRO")
  read -r peakmb kpromb boundmb verdict < <(awk -v p="$peak" -v k="$kpro" \
    'BEGIN { b = 3 * k / 1048576 + 8; m = p / 1024;
             printf "%.1f %.1f %.1f %s\n", m, k / 1048576, b, (m <= b ? "ok" : "FAIL") }')
  echo "peak resident ${peakmb} MB; K.PRO ${kpromb} MB; bound 3 x K.PRO + 8 = ${boundmb} MB: $verdict"
  note "peak memory ${peakmb} MB, bound ${boundmb} MB ($verdict)"
  echo
fi

if [[ $skip != *" overlimit "* ]]; then
  # 532 KB of text whose compiled profile would be about 2.35 GB: each STYLEWORD
  # line after a KEY line copies the section's style-word list (quadratic).
  echo "== A profile over the size limit"
  awk 'BEGIN { print "EXTENSION = C";
               for (i = 0; i < 14000; i++) { print "STYLEWORD = '"'"'w'"'"' INDENTNEXT"; print "KEY F1 = a" } }' \
    > "$tmp/over.def"
  printf 'the K.PRO of an earlier run\n' > "$tmp/K.PRO"
  set +e
  (cd "$tmp" && /usr/bin/time -f '%e %M' -o time.txt "$kprofile" over.def > over.out)
  rc=$?
  set -e
  read -r secs peak < <(tail -n 1 "$tmp/time.txt")
  message=$(grep -c '^Profile too large: K.PRO would pass 2147483648 bytes' "$tmp/over.out" || true)
  left=$(find "$tmp" -maxdepth 1 -name '.K.PRO*' | wc -l)
  kept=$(grep -c 'earlier run' "$tmp/K.PRO" || true)
  verdict=$([ "$rc" = 255 ] && [ "$message" = 1 ] && [ "$left" = 0 ] && [ "$kept" = 1 ] && echo ok || echo FAIL)
  printf 'input %s bytes: exit %s in %s s, peak resident %.0f MB; message %s, old K.PRO kept %s, temporary files %s: %s\n' \
    "$(wc -c < "$tmp/over.def")" "$rc" "$secs" "$(awk -v p="$peak" 'BEGIN { print p / 1024 }')" \
    "$message" "$kept" "$left" "$verdict"
  note "over-limit profile refused in ${secs} s, peak $(awk -v p="$peak" 'BEGIN { printf "%.0f", p / 1024 }') MB ($verdict)"
  rm -f "$tmp/over.def" "$tmp/over.out"
  echo
fi

echo "== Summary"
for line in "${summary[@]}"; do echo "  $line"; done
echo "  reproduce with: make bench"
exit $status
