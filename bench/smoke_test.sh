#!/bin/sh
# Every generated shape, at a small size, compiles without a single message
# from its lines, and (when kprodump is given) the K.PRO it gives is valid.
# usage: smoke_test.sh KBENCH_GEN KPROFILE [KPRODUMP]
set -eu
gen=$1
kprofile=$2
kprodump=${3:-}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
fail=0
for shape in $("$gen" --list | awk '{print $1}'); do
  case $shape in
    realistic|onesection) size=3000 ;;
    names) size=60 ;;
    *) size=40 ;;
  esac
  "$gen" "$shape" "$size" "$shape.def"
  "$kprofile" "$shape.def" > "$shape.out" || { echo "$shape: kprofile failed"; fail=1; }
  # Besides the banner, the reading lines and the final message, nothing.
  extra=$(grep -v -e '^$' -e '^K Editor profile conversion utility' -e '^  Reading input profile ' \
                  -e ' has been successfully ' "$shape.out" || true)
  if [ -n "$extra" ]; then
    echo "$shape: the generated profile provoked messages:"
    echo "$extra" | head -10
    fail=1
  fi
  if [ -n "$kprodump" ] && ! "$kprodump" --check K.PRO; then
    echo "$shape: kprodump --check rejects the compiled profile"
    fail=1
  fi
done
"$gen" po 100000 cat.po
[ "$(wc -c < cat.po)" -ge 100000 ] || { echo "po: too small"; fail=1; }
exit $fail
