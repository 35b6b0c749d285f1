#!/bin/sh
# Installs the build as `make install DESTDIR=... PREFIX=/usr/local` does and
# uses what was installed: the exact list of files, the versioned library, a
# consumer that links it built through pkg-config and through the CMake
# package, the example host built from share/doc both ways and run on a file
# with a known result, and the programs on the sample profile.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR C_COMPILER C_FLAGS LIBDIR VERSION GENERATOR
#   C_FLAGS: the build's own (-m32 in a 32-bit build, the sanitizers in a
#   sanitized one); LIBDIR: the install libdir (lib, or lib/<triplet>).
set -eu
build=$1
src=$2
cc=$3
cflags=$4
libdir=$5
version=$6
generator=$7
major=${version%%.*}

work=$(mktemp -d "${TMPDIR:-/tmp}/kinstall.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }

prefix=/usr/local
DESTDIR=$work/stage cmake --install "$build" --prefix "$prefix" >"$work/install.log"
root=$work/stage$prefix

# Exactly these files and links (the CMake package's per-configuration file
# is named after the build type).
sort >"$work/expected" <<EOF
bin/kprodump
bin/kprofile
bin/kprofile-lsp
include/k2utils.h
include/k2version.h
$libdir/cmake/k2utils/k2utilsConfig.cmake
$libdir/cmake/k2utils/k2utilsConfigVersion.cmake
$libdir/cmake/k2utils/k2utilsTargets-CONFIG.cmake
$libdir/cmake/k2utils/k2utilsTargets.cmake
$libdir/libk2utils.so
$libdir/libk2utils.so.$major
$libdir/libk2utils.so.$version
$libdir/pkgconfig/k2utils.pc
share/doc/k2utils/examples/host/CMakeLists.txt
share/doc/k2utils/examples/host/host.c
share/man/man1/kprodump.1
share/man/man1/kprofile.1
share/man/man3/UtilEntry.3
share/man/man3/k2utils.3
share/man/man5/kprofile.5
EOF
(cd "$root" && find . ! -type d | sed -e 's|^\./||' -e 's|k2utilsTargets-[a-z]*\.cmake$|k2utilsTargets-CONFIG.cmake|' |
  sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from the list above"

# The library: a real file, the soname link and the development link.
lib=$root/$libdir
[ -f "$lib/libk2utils.so.$version" ] && [ ! -L "$lib/libk2utils.so.$version" ] || fail "libk2utils.so.$version is not a file"
[ "$(readlink "$lib/libk2utils.so.$major")" = "libk2utils.so.$version" ] || fail "libk2utils.so.$major does not name libk2utils.so.$version"
[ "$(readlink "$lib/libk2utils.so")" = "libk2utils.so.$major" ] || fail "libk2utils.so does not name libk2utils.so.$major"
readelf -d "$lib/libk2utils.so.$version" | grep -q "Library soname: \[libk2utils.so.$major\]" || fail "soname is not libk2utils.so.$major"
needs_soname() {
  readelf -d "$1" | grep -q "Shared library: \[libk2utils.so.$major\]" || fail "$1 does not need libk2utils.so.$major"
}

# A consumer through pkg-config.
PKG_CONFIG_PATH=$lib/pkgconfig
export PKG_CONFIG_PATH
[ "$(pkg-config --modversion k2utils)" = "$version" ] || fail "pkg-config reports version $(pkg-config --modversion k2utils)"
pc_libdir=$(pkg-config --variable=libdir k2utils)
[ "$(cd "$pc_libdir" && pwd -P)" = "$(cd "$lib" && pwd -P)" ] || fail "pkg-config libdir $pc_libdir is not $lib"
strict="-std=c99 -Wall -Wextra -pedantic -Werror"
# shellcheck disable=SC2046,SC2086
"$cc" $strict $cflags $(pkg-config --cflags k2utils) -o "$work/consumer-pc" \
  "$src/tests/e2e/consumer/consumer.c" $(pkg-config --libs k2utils) -Wl,-rpath,"$pc_libdir"
needs_soname "$work/consumer-pc"
"$work/consumer-pc" >/dev/null || fail "the pkg-config consumer failed"

# The same consumer through the CMake package.
cmake_build() {
  cmake -S "$1" -B "$2" -G "$generator" -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$cflags" \
    -DCMAKE_PREFIX_PATH="$root" -DEXPECTED_VERSION="$version" >"$2.log" 2>&1 &&
    cmake --build "$2" >>"$2.log" 2>&1 || { cat "$2.log"; fail "the CMake build of $1 failed"; }
}
cmake_build "$src/tests/e2e/consumer" "$work/consumer-cmake"
needs_soname "$work/consumer-cmake/consumer"
"$work/consumer-cmake/consumer" >/dev/null || fail "the find_package consumer failed"

# The example host from share/doc, built with its CMakeLists.txt and with the
# pkg-config command in its comment, re-indents a file.
doc=$root/share/doc/k2utils/examples/host
cmake_build "$doc" "$work/host-cmake"
# shellcheck disable=SC2046,SC2086
"$cc" $strict $cflags $(pkg-config --cflags k2utils) "$doc/host.c" -o "$work/host-pc" -ldl
for host in "$work/host-cmake/host" "$work/host-pc"; do
  "$host" "$src/tests/e2e/host_input.txt" "$lib/libk2utils.so.$major" >"$work/host.out" 2>"$work/host.err" ||
    { cat "$work/host.err"; fail "$host failed"; }
  diff -u "$src/tests/e2e/host_expected.txt" "$work/host.out" || fail "$host re-indented differently"
  [ "$(cat "$work/host.err")" = "host: 11 line(s) processed" ] || fail "$host said: $(cat "$work/host.err")"
done

# The man pages render without a warning, k2utils(3) through its .so line.
if command -v groff >/dev/null 2>&1; then
  for page in man1/kprofile.1 man1/kprodump.1 man3/UtilEntry.3 man3/k2utils.3; do
    warnings=$(cd "$root/share/man" && groff -man -ww -z -Tutf8 "$page" 2>&1)
    [ -z "$warnings" ] || fail "$page: $warnings"
  done
else
  echo "groff not found: the man pages are not checked (tools/setup.sh installs man-db)"
fi

# The programs, on the sample profile.
mkdir "$work/run"
cd "$work/run"
"$root/bin/kprofile" "$src/examples/kprofile.def" >kprofile.log
"$root/bin/kprodump" --check K.PRO
"$root/bin/kprodump" --version >/dev/null
"$root/bin/kprofile-lsp" --version >/dev/null
echo "install test passed"
