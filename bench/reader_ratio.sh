#!/usr/bin/env bash
# The compiler's instructions per line against the bare reader's
# (kbench_reader: the reading rules alone), both counted by callgrind on the
# same generated profile.  The limit for the ratio is 3.
#
#   bench/reader_ratio.sh BUILD_DIR [SHAPE...]     (default: realistic onesection)
set -euo pipefail
build=${1:?usage: reader_ratio.sh BUILD_DIR [SHAPE...]}
build=$(cd "$build" && pwd)
shift
shapes=("$@")
[ ${#shapes[@]} -gt 0 ] || shapes=(realistic onesection)
gen=$build/bench/kbench_gen
kprofile=$build/compiler/kprofile
reader=$build/bench/kbench_reader
limit=3

command -v valgrind >/dev/null || { echo "reader_ratio.sh: valgrind is not installed" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kbench-reader-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# count PROGRAM FILE: instructions of PROGRAM run on FILE in a fresh directory.
count() {
  local dir
  dir=$(mktemp -d "$tmp/run-XXXXXX")
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$dir/out" "$1" "$2" \
     >/dev/null 2>"$dir/valgrind.log") || { echo "$1 failed on $2" >&2; return 1; }
  awk '/^(summary|totals):/ {print $2; exit}' "$dir/out"
}

status=0
printf '%-12s %8s %15s %9s %13s %9s %7s  %s\n' shape lines compiler "per line" reader "per line" ratio verdict
for shape in "${shapes[@]}"; do
  n=$("$gen" --list | awk -v s="$shape" '$1 == s {print $2}')
  [ -n "$n" ] || { echo "reader_ratio.sh: unknown shape $shape" >&2; exit 2; }
  "$gen" "$shape" "$n" "$tmp/$shape.def"
  lines=$(wc -l < "$tmp/$shape.def")
  a=$(count "$kprofile" "$tmp/$shape.def")
  b=$(count "$reader" "$tmp/$shape.def")
  read -r pa pb ratio verdict < <(awk -v a="$a" -v b="$b" -v n="$lines" -v l="$limit" \
    'BEGIN { r = a / b; printf "%.0f %.0f %.2f %s\n", a / n, b / n, r, (r <= l ? "ok" : "FAIL") }')
  [ "$verdict" = ok ] || status=1
  printf '%-12s %8s %15s %9s %13s %9s %7s  %s\n' "$shape" "$lines" "$a" "$pa" "$b" "$pb" "$ratio" "$verdict"
done
printf '(kbench_reader applies the reading rules only; ratio limit %s)\n' "$limit"
exit $status
