#!/usr/bin/env bash
# A terminal without background colour erase (GNU screen's entry, TERM=screen-256color, has
# no bce): every cell of the window, the rows below TEMPRIX's frame, the last column and the
# surround of a larger window included, carries the colour the screen gives it, read back
# with tmux's capture-pane -e.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace erase
export TEMPRIX_SOUND=off
fresh_package "$WORK/pkg"
cp "$SOURCE/tests/fixtures/viewer/TEMPRIX.CFG" "$WORK/pkg/TEMPRIX.CFG"
cp "$SOURCE/tests/fixtures/viewer/SAMPLE.DOC" "$WORK/pkg/SAMPLE.DOC"

# The background of each cell, a row a line (`-` for the terminal's default).
backgrounds() { tmux -L "$SOCK" capture-pane -e -N -p -t "$SESSION" | python3 "$(dirname "$0")/lib/backgrounds.py" "$1"; }
none_default() { [ "$(backgrounds "$1" | grep -cE '(^| )-( |$)')" = 0 ]; }
# Row $2 of a window $1 wide is all in the background $3.
row_in() { [ "$(backgrounds "$1" | sed -n "${2}p")" = "$(printf "$3 %.0s" $(seq "$1") | sed 's/ $//')" ]; }

run() {  # run width height command
  session --keep "$1" "$2" "cd '$WORK/pkg' && env TERM=screen-256color $3"
}

# DOCPAGE's page: blue rows between the cyan bars, to the last column.
run 80 25 "./docpage SAMPLE.DOC"
wait_for "Sample line 23"
wait_until 5 none_default 80 || { backgrounds 80; fail "DOCPAGE: cells in the default colours"; }
for r in 1 25; do row_in 80 $r "48;5;37" || fail "DOCPAGE: row $r not cyan"; done
for r in 2 12 24; do row_in 80 $r "48;5;19" || fail "DOCPAGE: row $r not blue"; done
keys PageDown
wait_for "Line: 24 "
wait_until 5 none_default 80 || { backgrounds 80; fail "DOCPAGE page 2: default colours"; }

# TEMPRIX's main menu, rows 24 and 25 below the frame included; then in a larger window,
# whose surround takes the border colour.
for size in "80 25" "120 40"; do
  set -- $size
  run "$1" "$2" "./temprix"
  wait_for "(E)xit Program" 8
  wait_until 5 none_default "$1" || { backgrounds "$1"; fail "TEMPRIX at $1x$2: default colours"; }
  keys e
done
