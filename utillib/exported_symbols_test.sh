#!/bin/sh
# The library exports UtilEntry and nothing else.
set -eu
lib="$1"
symbols=$(nm -D --defined-only "$lib" | awk '{print $NF}' | sort)
if [ "$symbols" != "UtilEntry" ]; then
  echo "exported symbols of $lib:"
  echo "$symbols"
  echo "expected exactly: UtilEntry"
  exit 1
fi
