#!/usr/bin/env bash
# Picking a saved test from the list of the load screen: the real TEMPRIX in tmux with two
# tests in its data folder. G shows them newest first, two Down presses highlight the older
# one and put its name into the prompt, and Enter loads it.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace savedlist
fresh_package "$WORK/pkg"
FIXTURES=$SOURCE/tests/fixtures/testfiles
cp "$FIXTURES/COMPLETE.TST" "$WORK/pkg/DATA/JONES.TST"
cp "$FIXTURES/GROUP17.TST" "$WORK/pkg/DATA/SMITH.TST"
touch -d '-2 hours' "$WORK/pkg/DATA/JONES.TST"
touch -d '-1 hour' "$WORK/pkg/DATA/SMITH.TST"

row_shows() { row "$1" | grep -qF -- "$2"; }

session --keep 80 25 \
  "cd '$WORK/pkg' && env -u TEMPRIX_OWNER TERM=xterm-256color TEMPRIX_SOUND=off ./temprix"
wait_for "(E)xit Program" 8

keys g
wait_for "FILE LOADING ROUTINE" 3
wait_until 5 row_shows 18 "SMITH     SMITH, JOHN" || fail "no list: $(screen)"
wait_until 5 row_shows 19 "JONES     JONES" || fail "not newest first: $(screen)"
keys Down
wait_until 5 row_shows 15 "Enter File Name []: ? SMITH" || fail "Down: $(screen)"
keys Down
wait_until 5 row_shows 15 "Enter File Name []: ? JONES" || fail "Down: $(screen)"
keys Enter
wait_for "(E)xit Program" 5
wait_for "Name: JONES" 5
hides "SMITH, JOHN" || fail "the list stayed: $(screen)"
echo "ok"
