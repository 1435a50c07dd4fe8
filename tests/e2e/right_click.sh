#!/usr/bin/env bash
# Right and both-buttons clicks on the real TEMPRIX in tmux: each gives its key at the press
# (Enter, Esc) and its release picks nothing on the screen that follows, however long the
# button is held. Row 10, column 40 is the main menu's (G)et File and word 3 on a group.
# After each click a key with a visible effect follows: it is read after the release, so once
# it shows, the release has been taken too.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace rightclick
fresh_package "$WORK/pkg"

press() { raw $'\e[<'"$1;40;10M"; }    # press BUTTON (0 left, 2 right) at row 10, column 40
release() { raw $'\e[<'"$1;40;10m"; }  # release BUTTON there
# The hand's hold between a press and its release: the sender's gap, not a wait for a state.
hold() { [ "$1" -eq 0 ] || sleep "0.$(printf '%03d' "$1")"; }

right_click() {  # right_click hold_ms
  press 2; hold "$1"; release 2
}
both_click() {  # both_click hold_ms first_button_up
  local other=$((2 - $2))
  press 0; press 2; hold "$1"; release "$2"; release "$other"
}

no_load_dialogue() { hides "FILE LOADING" || fail "a release opened the load dialogue"; }

session --keep 80 25 "cd '$WORK/pkg' && env TERM=xterm-256color ./temprix"
wait_for "(E)xit Program" 8

for ms in 0 80 300; do
  # Help: Enter leaves it; the main menu then opens nothing.
  keys i
  wait_for "Right Mouse Button = (C)ontinue" 3
  right_click "$ms"
  wait_gone "Right Mouse Button = (C)ontinue" 3
  keys c
  wait_for "(Q)uick Entry:" 3
  no_load_dialogue
  # Configure submenu, both buttons, either released first: Esc, then nothing.
  for up in 0 2; do
    both_click "$ms" "$up"
    wait_gone "(Q)uick Entry:" 3
    wait_for "(E)xit Program" 3
    keys c
    wait_for "(Q)uick Entry:" 3
    no_load_dialogue
  done
  wait_for "ound is: ON" 3
  keys m
  wait_for "(E)xit Program" 3
done

# The word-group screen: with one word marked, the right click continues and the next group
# has no mark until the key after it marks word 1.
keys b
wait_for "Please Enter Your Full Name:" 3
raw "Pat"
keys Enter
g=1
wait_row 3 "$(printf '║   %d  of 40' "$g")"
keys 1
wait_row 6 "1 ****"
for ms in 0 80 300; do
  right_click "$ms"
  g=$((g + 1))
  wait_row 3 "$(printf '║   %d  of 40' "$g")"
  keys 1
  wait_row 6 "1 ****"
  if row 10 | grep -qF "3 ****"; then fail "held $ms ms: the release marked word 3 on group $g"; fi
done
echo "PASS: right and both-buttons clicks held 0, 80 and 300 ms pick nothing after their key"
