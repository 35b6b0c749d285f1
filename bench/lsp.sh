#!/usr/bin/env bash
# The language server's work for a change (callgrind instructions inside
# Server::DidChange: the change applied, the profile compiled with -W, the
# diagnostics built and sent) against a whole `kprofile --check -W` run on
# the same text, a generated realistic profile of 5,000 lines; and its peak
# resident memory over 10,000 changes of that profile.
#
#   bench/lsp.sh BUILD_DIR        exits 1 when a limit is not met
#
# Rows: "within a line" (a blank added at a line's end and taken away: the
# diagnostics stay as they were and are not sent again; limit 1.5) and
# "lines moved" (an empty first line added and taken away: every
# diagnostic moves and all are sent again; shown, no limit).  Memory is
# flat when the peak after all changes is within 5% + 1 MiB of the peak
# after the first 100.
set -euo pipefail
build=${1:?usage: lsp.sh BUILD_DIR}
build=$(cd "$build" && pwd)
gen=$build/bench/kbench_gen
kprofile=$build/compiler/kprofile
lsp=$build/bench/kbench_lsp
limit=1.5
changes=${KBENCH_LSP_CHANGES:-10000}

command -v valgrind >/dev/null || { echo "lsp.sh: valgrind is not installed" >&2; exit 2; }
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kbench-lsp-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
"$gen" realistic 5000 "$tmp/profile.def"

total() { awk '/^(summary|totals):/ {print $2; exit}' "$1"; }

(cd "$tmp" && valgrind --tool=callgrind --callgrind-out-file="$tmp/kprofile.out" "$kprofile" --check -W profile.def \
   >/dev/null 2>"$tmp/valgrind.log" || true)
check=$(total "$tmp/kprofile.out")
echo "kprofile --check -W, 5,000 lines: $check instructions"

status=0
for mode in within lines; do
  n=20
  valgrind --tool=callgrind --callgrind-out-file="$tmp/lsp-$mode.out" --collect-atstart=no \
    '--toggle-collect=klsp::Server::DidChange(*' "$lsp" "$tmp/profile.def" "$n" $( [ $mode = lines ] && echo lines) \
    >/dev/null 2>"$tmp/valgrind.log" || { cat "$tmp/valgrind.log" >&2; exit 1; }
  per=$(( $(total "$tmp/lsp-$mode.out") / n ))
  read -r ratio verdict < <(awk -v p="$per" -v k="$check" -v l="$limit" -v m="$mode" \
    'BEGIN { r = p / k; printf "%.2f %s\n", r, (m == "lines" ? "shown" : (r <= l ? "ok" : "FAIL")) }')
  [ "$verdict" = FAIL ] && status=1
  printf 'change (%s): %s instructions, %s x kprofile --check -W (limit %s): %s\n' \
    "$(if [ $mode = within ]; then echo within a line; else echo lines moved; fi)" "$per" "$ratio" "$limit" "$verdict"
done

read -r _ done _ _ _ early _ peak < <("$lsp" "$tmp/profile.def" "$changes")
read -r earlymb peakmb verdict < <(awk -v e="$early" -v p="$peak" \
  'BEGIN { printf "%.1f %.1f %s\n", e / 1024, p / 1024, (p <= e * 1.05 + 1024 ? "ok" : "FAIL") }')
[ "$verdict" = ok ] || status=1
echo "memory over $done changes: peak resident ${earlymb} MB after the first 1%, ${peakmb} MB after all: $verdict"
exit $status
