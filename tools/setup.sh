#!/bin/sh
# Installs the Debian packages that building and testing need, and only what
# is missing: `apt-get update` runs only when something has to be installed.
# This is the one list; .ci/run, bench/run.sh and the README use this script.
#
#   tools/setup.sh                the build, make test, make test32, make fuzz, make bench
#   tools/setup.sh --build-only   only what building the programs and the
#                                 library needs (configure with -DK_BUILD_TESTS=OFF)
#
# Run it as root, or as a user who may use sudo.
set -eu

build="cmake ninja-build make g++ nlohmann-json3-dev"
# g++-multilib: the 32-bit build and layout checks; clang and its runtime:
# the fuzzers; googletest: the -m32 GoogleTest of make test32; pkg-config and
# man-db: the install test and `man -l`; valgrind, gettext, time: make bench;
# vim and emacs-nox: the test that both editors jump to kprofile's FILE:LINE;
# neovim and elpa-eglot: the language server's tests in both editors.
tests="g++-multilib clang libclang-rt-14-dev libgtest-dev googletest libbenchmark-dev
       valgrind gettext pkg-config man-db time vim emacs-nox neovim elpa-eglot"

case "${1:-}" in
  "") packages="$build $tests" ;;
  --build-only) packages=$build ;;
  *) echo "usage: tools/setup.sh [--build-only]" >&2; exit 2 ;;
esac

command -v dpkg-query >/dev/null 2>&1 || {
  echo "setup: this script is for Debian (dpkg and apt-get); install these packages or their equivalents:" >&2
  echo "  $packages" | tr -s ' \n' ' ' >&2
  echo >&2
  exit 1
}

need=""
for pkg in $packages; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || need="$need $pkg"
done
if [ -z "$need" ]; then
  echo "setup: every package is installed"
  exit 0
fi

sudo=""
if [ "$(id -u)" != 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "setup: run as root to install:$need" >&2; exit 1; }
  sudo=sudo
fi
echo "setup: installing$need"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update
# shellcheck disable=SC2086
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $need
