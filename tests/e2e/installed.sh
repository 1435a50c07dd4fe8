#!/usr/bin/env bash
# The installed package as a new user meets it: `cmake --install` into a prefix of the
# test's own, then the installed temprix started from an empty folder. It makes the user's
# program directory under XDG_DATA_HOME, shows the main menu, finds DOCPAGE under its
# installed name, and a test saved there survives installing again, also into another
# prefix (the package moved), while the links follow the package.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
BUILD=${TEMPRIX_BUILD:-$SOURCE/build}
[ -f "$BUILD/cmake_install.cmake" ] || { echo "no $BUILD/cmake_install.cmake (run make build)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace installed
mkdir -p "$WORK/empty" "$WORK/xdg"
OWN=$WORK/xdg/temprix

install_into() { cmake --install "$BUILD" --prefix "$1" >"$WORK/install.log" 2>&1 || { cat "$WORK/install.log"; fail "install into $1"; }; }
run_temprix() {  # run_temprix PREFIX
  start "$WORK/empty" env TERM=xterm-256color TEMPRIX_SOUND=off XDG_DATA_HOME="$WORK/xdg" \
    PATH=/usr/bin:/bin "$1/bin/temprix"
}

install_into "$WORK/p1"
for name in temprix docpage temprix-setup temprix-form temprix-export; do
  [ -x "$WORK/p1/bin/$name" ] || fail "bin/$name not installed"
done
if [ -x "$BUILD/bin/temprix-web" ]; then
  [ -x "$WORK/p1/bin/temprix-web" ] || fail "bin/temprix-web not installed"
  [ -s "$WORK/p1/share/temprix/web/index.html" ] || fail "the web page's files not installed"
fi
for name in install 12m setup form; do
  [ ! -e "$WORK/p1/bin/$name" ] || fail "bin/$name installed"
done
for f in share/temprix/TEMPRIX.DAT share/temprix/TEMPRIX.CFG share/temprix/TEMPRIX.DOC \
         share/applications/temprix.desktop share/man/man1/temprix.1.gz \
         share/icons/hicolor/48x48/apps/temprix.png share/icons/hicolor/256x256/apps/temprix.png; do
  [ -s "$WORK/p1/$f" ] || fail "$f not installed"
done
grep -qx "Terminal=true" "$WORK/p1/share/applications/temprix.desktop" || fail "desktop entry"

# --where names the folder and makes nothing.
where=$(cd "$WORK/empty" && XDG_DATA_HOME="$WORK/xdg" "$WORK/p1/bin/temprix" --where)
[ "$where" = "$OWN" ] || fail "--where said $where"
[ ! -e "$OWN" ] || fail "--where made the folder"

run_temprix "$WORK/p1"
wait_for "(E)xit Program" 8
[ -f "$OWN/TEMPRIX.CFG" ] && [ ! -L "$OWN/TEMPRIX.CFG" ] || fail "no TEMPRIX.CFG of the user's own"
[ -d "$OWN/DATA" ] || fail "no DATA folder"
[ "$(readlink "$OWN/TEMPRIX.DAT")" = "$WORK/p1/share/temprix/TEMPRIX.DAT" ] || fail "TEMPRIX.DAT link"
[ -z "$(ls -A "$WORK/empty")" ] || fail "the starting folder was written to"

# SETUP, installed as temprix-setup beside TEMPRIX, is found from the Configure menu
# (PATH holds no copy of it) and edits the user's TEMPRIX.CFG.
keys c
wait_for "(R)un SETUP Program" 3
keys r
wait_for "Started from TEMPRIX" 5
wait_for "Settings of TEMPRIX.CFG" 3
keys Escape
wait_for "(C)onfigure Program" 5

# A test begun and saved in the program directory.
keys b
wait_for "Please Enter Your Full Name:" 3
raw "Pat Doe"
keys Enter
wait_for "of 40" 3
keys 1
keys m
wait_for "(E)xit Program" 3
keys s
wait_for "FILE SAVING ROUTINE" 3
raw "PATDOE"
keys Enter
wait_for "(E)xit Program" 3
[ -f "$OWN/DATA/PATDOE.TST" ] || fail "the test was not saved in the program directory"
cp "$OWN/DATA/PATDOE.TST" "$WORK/saved.TST"
keys e
[ "$(wait_exit)" = 0 ] || fail "TEMPRIX's exit status"

# DOCPAGE, installed beside TEMPRIX, shows a document named from the starting folder first.
printf 'A note of the starting folder.\r\n' >"$WORK/empty/NOTE.TXT"
start "$WORK/empty" env TERM=xterm-256color XDG_DATA_HOME="$WORK/xdg" "$WORK/p1/bin/docpage" NOTE.TXT
wait_for "A note of the starting folder." 5
wait_for "File Name: NOTE.TXT" 1
keys Escape
[ "$(wait_exit)" = 0 ] || fail "docpage's exit status"
start "$WORK/empty" env TERM=xterm-256color XDG_DATA_HOME="$WORK/xdg" "$WORK/p1/bin/docpage" TEMPRIX.DOC
wait_for "TEMPRIX.DOC" 5
keys Escape
wait_exit >/dev/null

# Installed again, and into another prefix: the user's test stays, the links follow.
install_into "$WORK/p1"
install_into "$WORK/p2"
rm -rf "$WORK/p1"
run_temprix "$WORK/p2"
wait_for "(E)xit Program" 8
cmp "$OWN/DATA/PATDOE.TST" "$WORK/saved.TST" || fail "the saved test changed"
[ "$(readlink "$OWN/TEMPRIX.DAT")" = "$WORK/p2/share/temprix/TEMPRIX.DAT" ] || fail "the link did not follow"
keys g
wait_for "FILE LOADING ROUTINE" 3
raw PATDOE
keys Enter
wait_for "Name: Pat Doe" 3
echo "PASS: installed TEMPRIX made its program directory, saved a test there, and kept it"
