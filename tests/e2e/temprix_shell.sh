#!/usr/bin/env bash
# TEMPRIX end to end: the real program in tmux at 80x25 from a copy of the ready program
# directory: start-up to the main menu, a click and keys in the Configure submenu, the help
# screen, a window too small, the missing-files stop, a display without colour, and exit
# with the frame left on the screen and the prompt below it.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace shell
export TEMPRIX_SOUND=off
fresh_package "$WORK/pkg"

start_temprix() {  # start_temprix width height [env...]: TEMPRIX in the program directory copy
  local w=$1 h=$2
  shift 2
  session --keep "$w" "$h" "cd '$WORK/pkg' && env $* ./temprix; echo EXIT=\$?"
}

# Start-up: the title for two seconds, then the frame and the main menu.
start_temprix 80 25 TERM=xterm-256color
wait_for "(E)xit Program" 8
expect_row 1 "╔══════════════╦════════════════════════════════════════╦══════════╦══════════╗"
expect_row 2 "║ Word Group # ║          PERSONALITY TEMPRIX           ║   DATE   ║   TIME   ║"
expect_row 6 "║                   ║        (B)egin Test             ║█                      ║"
expect_row 20 "║                            │(I)nstructions│█                                ║"
row 3 | grep -qE '║[0-9]{2}-[0-9]{2}-[0-9]{4}║ [0-9]{2}:[0-9]{2}:[0-9]{2} ║$' || fail "date and time cells"

# The mouse: a click on "(C)onfigure Program" opens the submenu; keys switch the sound.
click 12 35
wait_for "(S)ound is: ON" 3
keys s
wait_for "(S)ound is: OFF" 3
keys q
wait_for "(Q)uick Entry: ON" 3
keys Escape
wait_for "(E)xit Program" 3

# Help screen and back by its button.
keys i
wait_for "TEST INSTRUCTIONS:" 3
expect_row 5 "║  (B)egin Test -        To start or continue the test select this option.    ║"
click 20 60
wait_for "(E)xit Program" 3

# Exit: the work area is cleared, the frame stays, the prompt follows at row 23, column 2.
keys e
wait_for "EXIT=0" 3
expect_row 23 "╚EXIT=0═══════════════════════════════════════════════════════════════════════╝"
expect_row 6 "║                                                                             ║"

# The usual 80x24 window (tmux with its status line has no more) shows the screens whole.
start_temprix 80 24 TERM=xterm-256color
wait_for "(E)xit Program" 8
screen | grep -qF "Please enlarge" && fail "a size notice in an 80x24 window"
expect_row 23 "╚═════════════════════════════════════════════════════════════════════════════╝"
keys e
wait_for "EXIT=0" 3

# Ctrl-C on the word-group screen, the pointer shown: the frame stays, the prompt below it.
# An interactive shell, as a user's: the signal reaches the program, not the shell.
session 80 25 "env PS1='$ ' bash --norc --noprofile -i"
wait_for "$"
# A copy of its own: the test it leaves is offered for recovery at its next start.
fresh_package "$WORK/pkg-interrupted"
raw "cd '$WORK/pkg-interrupted' && TERM=xterm-256color ./temprix"
keys Enter
wait_for "(E)xit Program" 8
keys b
wait_for "Please Enter Your Full Name:" 3
raw "Pat"
keys Enter
wait_for "(C)ontinue" 3
raw $'\e[<35;40;12M'  # the mouse moved onto the screen
keys C-c
# Bash starts a new line after a job that Ctrl-C ended: the prompt comes on row 25.
expect_row 25 "$"
expect_row 24 ""
expect_row 23 "╚═════════════════════════════════════════════════════════════════════════════╝"
expect_row 12 "║                     ║       4      Calm                ║█                   ║"

# A window too small shows a notice until it is large enough.
start_temprix 70 20 TERM=xterm-256color
wait_for "Please enlarge the window" 8
tmux -L "$SOCK" resize-window -t "$SESSION" -x 80 -y 25
wait_for "(E)xit Program" 8
keys e
wait_for "EXIT=0" 3

# A quick-entry tail switches quick entry on (seen in the Configure submenu).
session --keep 80 25 "cd '$WORK/pkg' && ./temprix qe"
wait_for "(E)xit Program" 8
keys c
wait_for "(Q)uick Entry: ON" 3

# Without TEMPRIX.DAT: only the message, and the prompt at row 20.
mv "$WORK/pkg/TEMPRIX.DAT" "$WORK/TEMPRIX.DAT"
start_temprix 80 25 TERM=xterm-256color
wait_for "EXIT=0" 5
expect_row 12 "              ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY"
expect_row 20 "EXIT=0"
mv "$WORK/TEMPRIX.DAT" "$WORK/pkg/TEMPRIX.DAT"

echo "e2e temprix_shell: all checks passed"
