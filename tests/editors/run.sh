#!/bin/sh
# Drives a real editor against the built language server and compares what
# the editor shows with expected.txt: the diagnostics of workspace/mistakes.def
# when it is opened, then each step of steps.txt (completion, a quick fix
# applied in the buffer, go to definition).
# Usage: run.sh neovim|emacs SERVER SOURCE_DIR
# Exit status 77 (the test is skipped) when the editor or its LSP client is
# missing; tools/setup.sh installs both (neovim, emacs-nox and elpa-eglot).
set -u
editor=$1
server=$2
src=$3
here=$src/tests/editors

skip() { echo "SKIPPED: $*"; exit 77; }
case $editor in
  neovim) command -v nvim >/dev/null 2>&1 || skip "nvim is not installed (Debian: neovim)" ;;
  emacs)
    command -v emacs >/dev/null 2>&1 || skip "emacs is not installed (Debian: emacs-nox)"
    emacs --batch --eval "(require 'eglot)" >/dev/null 2>&1 || skip "eglot is not installed (Debian: elpa-eglot)" ;;
  *) echo "usage: run.sh neovim|emacs SERVER SOURCE_DIR"; exit 2 ;;
esac
[ -x "$server" ] || { echo "no server at $server"; exit 1; }

# The workspace is copied (the quick fix changes the buffer, and an editor
# may write backups); HOME and XDG folders are empty so that no user
# configuration takes part.
work=$(mktemp -d "${TMPDIR:-/tmp}/keditor.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/workspace" "$work/home"
cp "$here/workspace/"* "$here/workspace/".[!.]* "$work/workspace/" 2>/dev/null
profile=$work/workspace/mistakes.def
out=$work/shown.txt
HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data XDG_STATE_HOME=$work/home/state
export HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_STATE_HOME

case $editor in
  neovim)
    rtp=$(printf '%s' "$src/editors/vim" | sed 's/[ ,\\]/\\&/g')
    KLSP_SERVER=$server KLSP_PROFILE=$profile KLSP_STEPS=$here/steps.txt KLSP_OUTPUT=$out \
      timeout 120 nvim --headless -u NONE -i NONE --cmd "set rtp^=$rtp" -c "luafile $here/neovim_driver.lua" \
      </dev/null >"$work/editor.log" 2>&1
    ;;
  emacs)
    # Not -Q: Debian's site start-up is what puts elpa-eglot on the load path.
    timeout 120 emacs --batch -l "$src/editors/emacs/kprofile-mode.el" -l "$here/emacs_driver.el" \
      "$server" "$profile" "$here/steps.txt" "$out" </dev/null >"$work/editor.log" 2>&1
    ;;
esac
status=$?
if [ ! -f "$out" ]; then
  echo "$editor wrote nothing (exit status $status); its output:"
  cat "$work/editor.log"
  exit 1
fi
if ! diff -u "$here/expected.txt" "$out"; then
  echo "$editor showed the above (- expected.txt, + shown); when the server's answers changed on"
  echo "purpose, tests/editors/expected.txt takes the + lines.  The editor's output:"
  cat "$work/editor.log"
  exit 1
fi
echo "$editor: the editor shows what expected.txt says"
