#!/bin/sh
# kbench_reader counts the lines the compiler would dispatch and the ones it
# refuses as too long: empty lines are skipped, a line of more than 200
# characters is one refused line and its rest (after character 201) a line
# of its own, 193 characters without tabs are too long, tabs count as the
# columns they expand to.
# usage: reader_test.sh KBENCH_READER
set -eu
reader=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
long=$(printf '%0250d' 0)
fits=$(printf '%0192d' 0)
over=$(printf '%0193d' 0)
tabbed=$(printf 'a\t%0186d' 0)
printf 'KEY f1 = x\r\n\n  \n%s\n%s\n%s\n%s\nlast' "$long" "$fits" "$over" "$tabbed" > "$dir/in.def"
out=$("$reader" "$dir/in.def")
case $out in
  "5 lines, 3 too long, checksum "*) ;;
  *) echo "unexpected: $out"; exit 1 ;;
esac
