#!/bin/sh
# Installs the build into a temporary prefix and uses what was installed:
# the programs on the sample profile, and a C host built against the
# installed header and pkg-config file that loads the library.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER [SANITIZER_FLAGS]
set -eu
build=$1
src=$2
cc=$3
sanitize=${4:-}
prefix=$(mktemp -d "${TMPDIR:-/tmp}/kinstall.XXXXXX")
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log"

for f in bin/kprofile bin/kprodump include/k2utils.h share/man/man1/kprofile.1 share/man/man1/kprodump.1 share/man/man5/kprofile.5; do
  [ -f "$prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
pc=$(find "$prefix" -name k2utils.pc)
[ -n "$pc" ] || { echo "not installed: k2utils.pc"; exit 1; }
lib=$(find "$prefix" -name libk2utils.so)
[ -n "$lib" ] || { echo "not installed: libk2utils.so"; exit 1; }

PKG_CONFIG_PATH=$(dirname "$pc")
export PKG_CONFIG_PATH
libdir=$(pkg-config --variable=libdir k2utils)
[ "$(cd "$libdir" && pwd -P)" = "$(cd "$(dirname "$lib")" && pwd -P)" ] || {
  echo "pkg-config libdir $libdir is not where the library is ($lib)"; exit 1; }

# shellcheck disable=SC2046
"$cc" -std=c11 -Wall -Wextra -Werror $sanitize $(pkg-config --cflags k2utils) \
  -o "$prefix/dlopen_host" "$src/tests/e2e/dlopen_host.c" -ldl
"$prefix/dlopen_host" "$libdir/libk2utils.so"

mkdir "$prefix/run"
cd "$prefix/run"
"$prefix/bin/kprofile" "$src/examples/kprofile.def" >kprofile.log
"$prefix/bin/kprodump" --check K.PRO
"$prefix/bin/kprodump" --version
MANWIDTH=80 man -l "$prefix/share/man/man1/kprodump.1" >/dev/null 2>&1 || true
echo "install test passed"
