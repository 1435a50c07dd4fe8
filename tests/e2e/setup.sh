#!/usr/bin/env bash
# SETUP end to end: TEMPRIX in tmux at 80x25 starts it from its Configure submenu, a colour
# is changed by keys and saved, and TEMPRIX comes back drawn in it; a second round edits by
# mouse and leaves with Esc, writing nothing; then SETUP on its own without a file.
#   TEMPRIX_PACKAGE  the ready program directory (build/package) with temprix and setup.
set -euo pipefail

PACKAGE=${TEMPRIX_PACKAGE:?TEMPRIX_PACKAGE must name the program directory}
for f in "$PACKAGE/temprix" "$PACKAGE/setup" "$PACKAGE/TEMPRIX.DAT"; do
  [ -e "$f" ] || { echo "missing $f (build the package first)"; exit 1; }
done
PACKAGE=$(cd "$PACKAGE" && pwd)

source "$(dirname "$0")/lib/tmux.bash"
workspace setup
export HOME=$WORK/home TEMPRIX_SOUND=off
mkdir -p "$HOME"
# One row with its colours as SGR sequences.
colored_row() { tmux -L "$SOCK" capture-pane -p -e -t "$SESSION" | sed -n "${1}p"; }

# The program directory: the package's programs and data files, and the shipped settings
# (the package's own TEMPRIX.CFG may have been changed by its user).
PROG=$WORK/prog
mkdir -p "$PROG/DATA"
cp "$PACKAGE/temprix" "$PACKAGE/setup" "$PROG/"
cp "$PACKAGE"/*.DAT "$PACKAGE"/*.DOC "$PROG/"
cfg() { printf '%s\r\n' 'DATA\' "$1" "$2" 3 LPT1 YES 1200 N 8 1 NO; }
cfg 14 1 > "$PROG/TEMPRIX.CFG"

# Red as a background: 256 colours or 24-bit, whichever the terminal writer chose.
is_red_background() { grep -qE $'\e''\[(48;5;124|48;2;170;0;0)m' <<<"$1"; }

# --- from TEMPRIX's Configure submenu into SETUP, a new background, back -----------------
start "$PROG" "./temprix"
wait_for "(C)onfigure Program" 15
before=$(colored_row 1)
is_red_background "$before" && fail "red before any change"
keys c
wait_for "(R)un SETUP Program"
keys r
wait_for "Started from TEMPRIX"
wait_for "Settings of TEMPRIX.CFG"
wait_row 8 "C  Background color    1"
keys c
wait_for "[1 "
keys 4 Enter
wait_for "Changed. S saves the settings"
keys s
wait_for "PERSONALITY TEMPRIX"
wait_for "(C)onfigure Program"
cmp -s "$PROG/TEMPRIX.CFG" <(cfg 14 4) || fail "TEMPRIX.CFG after saving: $(od -c "$PROG/TEMPRIX.CFG")"
after=$(colored_row 1)
is_red_background "$after" || fail "TEMPRIX not redrawn on red: $(cat -v <<<"$after" | cut -c1-80)"

# --- again, by mouse, and out with Esc: nothing written ----------------------------------
keys c
wait_for "(R)un SETUP Program"
keys r
wait_for "Started from TEMPRIX"
click 10 20
wait_for "[LPT1 "
click 20 55
wait_row 10 "E  Printer port        FILE"
keys Escape
wait_for "Leave without saving the changes?"
keys y
wait_for "(C)onfigure Program"
cmp -s "$PROG/TEMPRIX.CFG" <(cfg 14 4) || fail "Esc wrote TEMPRIX.CFG"
[ ! -e "$PROG/TEMPRIX.CFG.\$\$\$" ] || fail "a temporary file was left"
keys e
status=$(wait_exit)
[ "$status" = 0 ] || fail "TEMPRIX ended with $status"

# --- SETUP on its own, in a folder without TEMPRIX.CFG ----------------------------------
mkdir -p "$WORK/alone"
start "$WORK/alone" "'$PROG/setup'"
wait_for "Started on its own"
wait_for "No TEMPRIX.CFG yet: the default settings"
keys Escape
status=$(wait_exit)
[ "$status" = 0 ] || fail "SETUP ended with $status"
wait_row 1 "TEMPRIX.CFG not changed."
[ -z "$(ls -A "$WORK/alone")" ] || fail "SETUP left files: $(ls -A "$WORK/alone")"

echo "setup end to end: ok"
