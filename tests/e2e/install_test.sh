#!/bin/sh
# Installs the build as `make install DESTDIR=... PREFIX=/usr/local` does and
# uses what was installed: the exact list of files (the list in README.md),
# the versioned library, a consumer that links it built through pkg-config
# and through the CMake package, the example host built from share/doc both
# ways as the README shows and run on a file with a known result, and the
# programs on the sample profile; nothing of it with LD_LIBRARY_PATH.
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
unset LD_LIBRARY_PATH

# Exactly the files and links of the README's list: the first word of each
# line of the block that follows the line ending "It installs:", lib/
# standing for the libdir (the CMake package's per-configuration file is
# named after the build type).
config='s|k2utilsTargets-[a-z]*\.cmake$|k2utilsTargets-CONFIG.cmake|'
awk '/It installs:$/ { found = 1; next }
     found && /^```/ { if (block) exit; block = 1; next }
     block && NF { print $1 }' "$src/README.md" |
  sed -e "s|^lib/|$libdir/|" -e "$config" | sort >"$work/expected"
[ -s "$work/expected" ] || fail "README.md has no list after \"It installs:\""
(cd "$root" && find . ! -type d | sed -e 's|^\./||' -e "$config" | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" || fail "the installed files differ from the README's list"

# The programs find the library of their own prefix.
run_path() { readelf -d "$1" | sed -n 's/.*Library r[a-z]*path: \[\(.*\)\]$/\1/p'; }
for program in kprofile kprodump; do
  [ "$(run_path "$root/bin/$program")" = "\$ORIGIN/../$libdir" ] ||
    fail "bin/$program has the run path '$(run_path "$root/bin/$program")', not \$ORIGIN/../$libdir"
done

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
# pkg-config command of the README, re-indents a file: with the library
# named, and loading libk2utils.so.$major through its run path alone.
doc=$root/share/doc/k2utils/examples/host
cmake_build "$doc" "$work/host-cmake"
# shellcheck disable=SC2046,SC2086
"$cc" $strict $cflags $(pkg-config --cflags k2utils) "$doc/host.c" -o "$work/host-pc" -ldl \
  -Wl,-rpath,"$(pkg-config --variable=libdir k2utils)"
real_lib=$(cd "$lib" && pwd -P)
# Under AddressSanitizer dlopen is called from the sanitizer's runtime, whose
# run path is not the host's: there the library is named.
case $cflags in
  *-fsanitize=*) by_run_path="" ;;
  *) by_run_path=yes ;;
esac
for host in "$work/host-cmake/host" "$work/host-pc"; do
  found=$(run_path "$host")
  [ -n "$found" ] && [ "$(cd "$found" && pwd -P)" = "$real_lib" ] || fail "$host has the run path '$found'"
  for library in "$lib/libk2utils.so.$major" ${by_run_path:+""}; do
    # shellcheck disable=SC2086
    "$host" "$src/tests/e2e/host_input.txt" $library >"$work/host.out" 2>"$work/host.err" ||
      { cat "$work/host.err"; fail "$host $library failed"; }
    diff -u "$src/tests/e2e/host_expected.txt" "$work/host.out" || fail "$host re-indented differently"
    [ "$(cat "$work/host.err")" = "host: 11 line(s) processed" ] || fail "$host said: $(cat "$work/host.err")"
  done
done

# The man pages render without a warning, k2utils(3) through its .so line.
if command -v groff >/dev/null 2>&1; then
  for page in man1/kprofile.1 man1/kprodump.1 man1/kprofile-lsp.1 man3/UtilEntry.3 man3/k2utils.3; do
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
