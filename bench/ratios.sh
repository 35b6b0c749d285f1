#!/usr/bin/env bash
# Instruction counts (valgrind --tool=callgrind, repeatable on a noisy
# machine) of every benchmark shape at size n and 8n, and their ratio.
# A linear cost gives a ratio of about 8; the limit is 9.
# Then the same compilations with -W (warnings and hints): each at most 1.5
# times the plain run at n, and at most 9 times itself from n to 8n; also
# on a profile of n lines of a 79-character unknown keyword (the hints).
#
#   bench/ratios.sh BUILD_DIR [SHAPE...]
#
# Compiler shapes count the whole kprofile run on the generated profile;
# "net" subtracts the run on an empty profile (start-up and output step).
# Library shapes count only the inside of UtilEntry, without the stand-in
# editor's own entries (kbench_library --once prepares the state first).
set -euo pipefail
build=${1:?usage: ratios.sh BUILD_DIR [SHAPE...]}
build=$(cd "$build" && pwd)
shift
gen=$build/bench/kbench_gen
kprofile=$build/compiler/kprofile
libbench=$build/bench/kbench_library
limit=9
warnLimit=1.5

command -v valgrind >/dev/null || { echo "ratios.sh: valgrind is not installed" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/kbench-ratios-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# Total instruction count of a callgrind output file.
total() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }

# compiler_count FILE [OPTION...]: instructions of kprofile compiling FILE.
compiler_count() {
  local dir out file=$1
  shift
  dir=$(mktemp -d "$tmp/run-XXXXXX")
  out=$dir/callgrind.out
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$out" "$kprofile" "$@" "$file" \
     >/dev/null 2>"$dir/valgrind.log") || { echo "kprofile failed on $file" >&2; return 1; }
  total "$out"
}

# library_count SHAPE N: instructions inside UtilEntry for one call.
library_count() {
  local dir out
  dir=$(mktemp -d "$tmp/run-XXXXXX")
  out=$dir/callgrind.out
  valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
    --toggle-collect=UtilEntry --toggle-collect='khost::(anonymous namespace)::*' \
    "$libbench" --once "$1" "$2" >/dev/null 2>"$dir/valgrind.log" \
    || { echo "kbench_library --once $1 $2 failed" >&2; return 1; }
  total "$out"
}

want() {  # is shape $1 selected?
  [ ${#selected[@]} -eq 0 ] && return 0
  local s
  for s in "${selected[@]}"; do [ "$s" = "$1" ] && return 0; done
  return 1
}
selected=("$@")

status=0
printf '%-22s %8s %15s %15s %7s %7s  %s\n' shape n "instr(n)" "instr(8n)" ratio net verdict
: > "$tmp/empty.def"
base=$(compiler_count "$tmp/empty.def")

while IFS=$'\t' read -r shape _ n _; do
  want "$shape" || continue
  "$gen" "$shape" "$n" "$tmp/$shape-1.def"
  "$gen" "$shape" $((8 * n)) "$tmp/$shape-8.def"
  a=$(compiler_count "$tmp/$shape-1.def")
  b=$(compiler_count "$tmp/$shape-8.def")
  read -r ratio net verdict < <(awk -v a="$a" -v b="$b" -v z="$base" -v l="$limit" \
    'BEGIN { r = b / a; nr = (a > z) ? (b - z) / (a - z) : r;
             printf "%.2f %.2f %s\n", r, nr, (r <= l ? "ok" : "FAIL") }')
  [ "$verdict" = ok ] || status=1
  printf '%-22s %8s %15s %15s %7s %7s  %s\n' "compile/$shape" "$n" "$a" "$b" "$ratio" "$net" "$verdict"
  echo "$shape $n $a" >> "$tmp/plain.txt"
done < <("$gen" --list)

# unknown N FILE: N lines of one 79-character keyword the language does not have.
unknown() {
  awk -v n="$1" 'BEGIN { k = sprintf("%79s", ""); gsub(/ /, "Q", k); for (i = 0; i < n; i++) print k " = 1" }' > "$2"
}

echo
printf '%-22s %8s %15s %15s %7s %15s %7s  %s\n' shape n "plain(n)" "-W(n)" "-W/plain" "-W(8n)" growth verdict
if [ -s "$tmp/plain.txt" ] || want unknown; then
  if want unknown; then
    unknown 10000 "$tmp/unknown-1.def"
    echo "unknown 10000 $(compiler_count "$tmp/unknown-1.def")" >> "$tmp/plain.txt"
  fi
  while read -r shape n a; do
    if [ "$shape" = unknown ]; then
      unknown $((8 * n)) "$tmp/unknown-8.def"
    fi
    w=$(compiler_count "$tmp/$shape-1.def" -W)
    w8=$(compiler_count "$tmp/$shape-8.def" -W)
    read -r cost growth verdict < <(awk -v a="$a" -v w="$w" -v w8="$w8" -v c="$warnLimit" -v l="$limit" \
      'BEGIN { r = w / a; g = w8 / w; printf "%.2f %.2f %s\n", r, g, (r <= c && g <= l ? "ok" : "FAIL") }')
    [ "$verdict" = ok ] || status=1
    printf '%-22s %8s %15s %15s %7s %15s %7s  %s\n' "warnings/$shape" "$n" "$a" "$w" "$cost" "$w8" "$growth" "$verdict"
  done < "$tmp/plain.txt"
fi

if [ -x "$libbench" ]; then
  while IFS=$'\t' read -r shape _ n _; do
    want "$shape" || continue
    a=$(library_count "$shape" "$n")
    b=$(library_count "$shape" $((8 * n)))
    read -r ratio verdict < <(awk -v a="$a" -v b="$b" -v l="$limit" \
      'BEGIN { r = b / a; printf "%.2f %s\n", r, (r <= l ? "ok" : "FAIL") }')
    [ "$verdict" = ok ] || status=1
    printf '%-22s %8s %15s %15s %7s %7s  %s\n' "library/$shape" "$n" "$a" "$b" "$ratio" "-" "$verdict"
  done < <("$libbench" --list)
else
  echo "(kbench_library not built: no library shapes)"
fi
printf '(empty profile: %s instructions; ratio limit %s; -W at most %s times the plain run)\n' \
  "$base" "$limit" "$warnLimit"
exit $status
