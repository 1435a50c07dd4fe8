#!/usr/bin/env bash
# Taking a whole test end to end: the real TEMPRIX in tmux at 80x25 from a copy of the ready
# program directory. A new taker gives a name, answers all 40 groups by keys and a few by
# mouse clicks, skips three groups, revisits them in ascending order and reaches the
# results. Every cue goes into a WAV file, which must hold exactly the refusals' attention
# cues and the accepted clicks' click cues.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace test
fresh_package "$WORK/pkg"

# Waits until the status panel shows the group.
on_group() { wait_until 10 row_has 3 "$(printf '║   %d  of 40' "$1")" || fail "waited for group $1"; }
# Waits until a word's row shows it marked or not.
word_shows_marked() { row $((2 * $1 + 4)) | grep -qF "$1 ****"; }
word_shows_unmarked() { ! word_shows_marked "$1"; }
word_marked() {  # word_marked w yes|no
  if [ "$2" = yes ]; then wait_until 5 word_shows_marked "$1"
  else wait_until 5 word_shows_unmarked "$1"; fi || fail "word $1 marked: wanted $2"
}

session --keep 80 25 \
  "cd '$WORK/pkg' && env TERM=xterm-256color TEMPRIX_SOUND=wav:$WORK/cues.wav ./temprix"
wait_for "(E)xit Program" 8

keys b
wait_for "Please Enter Your Full Name:" 3
# A click in the middle of typing the name changes nothing.
raw "Pat "
click 12 30
raw "Doe"
keys Enter
on_group 1
wait_for "Name: Pat Doe" 3

# The refusals on group 1, each with the attention cue: Continue and Last with no mark, a
# third mark, Skip with a mark.
ATTENTION=0
keys c; ATTENTION=$((ATTENTION + 1))
keys l; ATTENTION=$((ATTENTION + 1))
keys 1; word_marked 1 yes
keys 2; word_marked 2 yes
keys 3; ATTENTION=$((ATTENTION + 1))
keys s; ATTENTION=$((ATTENTION + 1))
keys 2; word_marked 2 no
word_marked 3 no
keys c

CLICKS=0
for ((g = 2; g <= 40; g++)); do
  on_group "$g"
  case $g in
    7 | 12 | 30) keys s ;;
    5 | 23)  # the mouse: word 4's row, then the (C)ontinue button
      click 12 45; word_marked 4 yes
      click 16 20
      CLICKS=$((CLICKS + 2)) ;;
    9)  # a right click on the marked word's row continues (Enter) and leaves the word alone
      keys 2; word_marked 2 yes
      click 8 40 2 ;;
    *) keys $((g % 4 + 1)); word_marked $((g % 4 + 1)) yes
       if ((g % 2)); then keys Enter; else keys c; fi ;;
  esac
done

wait_for "Would You Like To Re-Visit The Word Groups That You SKIPPED?" 3
keys y
for g in 7 12 30; do
  on_group "$g"
  keys 3; word_marked 3 yes
  keys Enter
done
# The hand-over: the results screen of the finished test.
wait_for "Press Any Key Or Mouse Button To Continue" 5

# What sounded: exactly the attention cues of the refusals and the click cues of the clicks.
# An attention cue is three tones of 44 ms, a click cue three of 5 ms, at 44100 samples a second.
WANT=$((ATTENTION * 3 * 1940 + CLICKS * 3 * 221))
samples() { echo $(( ($(stat -c %s "$WORK/cues.wav") - 44) / 2 )); }
# The last tones may still be on their way to the file.
all_tones_in() { [ "$(samples)" -ge "$WANT" ]; }
wait_until 5 all_tones_in || true  # the check below says what is missing
SAMPLES=$(samples)
[ "$SAMPLES" -eq "$WANT" ] || fail "cues: $SAMPLES samples, wanted $WANT ($ATTENTION attention, $CLICKS clicks)"
echo "PASS: a whole test taken, $ATTENTION attention cues and $CLICKS click cues heard"
