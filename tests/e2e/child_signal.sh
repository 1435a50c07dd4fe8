#!/usr/bin/env bash
# SIGTERM to TEMPRIX while SETUP, its child, has the terminal: the child is ended too (not
# left running orphaned), and the terminal is left with its mouse reporting off and the
# cursor shown, as after any end of TEMPRIX by a signal.
#   TEMPRIX_PACKAGE  the ready program directory (build/package) with temprix and setup.
set -euo pipefail

PACKAGE=${TEMPRIX_PACKAGE:?TEMPRIX_PACKAGE must name the program directory}
for f in "$PACKAGE/temprix" "$PACKAGE/setup" "$PACKAGE/TEMPRIX.DAT"; do
  [ -e "$f" ] || { echo "missing $f (build the package first)"; exit 1; }
done
PACKAGE=$(cd "$PACKAGE" && pwd)

source "$(dirname "$0")/lib/tmux.bash"
workspace childsig
export HOME=$WORK/home TEMPRIX_SOUND=off
mkdir -p "$HOME"
PROG=$WORK/prog
mkdir -p "$PROG/DATA"
cp "$PACKAGE/temprix" "$PACKAGE/setup" "$PACKAGE"/*.DAT "$PACKAGE"/*.DOC "$PROG/"
printf '%s\r\n' 'DATA\' 14 1 3 LPT1 YES 1200 N 8 1 NO > "$PROG/TEMPRIX.CFG"

# The one process that `parent` started running `name`, by the parent's own children.
child_named() {  # child_named parent name
  ps -o pid=,comm= --ppid "$1" | awk -v n="$2" '$2 == n { print $1 }'
}
pane() { tmux -L "$SOCK" display -p -t "$SESSION" "$1"; }

start --live "$PROG" "./temprix"
wait_for "(C)onfigure Program" 15
keys c
wait_for "(R)un SETUP Program"
keys r
wait_for "Started from TEMPRIX"

shell_pid=$(pane '#{pane_pid}')
temprix_pid=$(child_named "$shell_pid" temprix)
[ -n "$temprix_pid" ] || fail "no TEMPRIX under the pane's shell"
setup_pid=$(child_named "$temprix_pid" setup)
[ -n "$setup_pid" ] || fail "no SETUP under TEMPRIX"
[ "$(pane '#{mouse_any_flag}')" = 1 ] || fail "SETUP has no mouse reporting on to begin with"

kill -TERM "$temprix_pid"
status=$(wait_exit)
[ "$status" = 143 ] || fail "TEMPRIX ended with $status, not by SIGTERM"
# The child was waited for before TEMPRIX ended: it is gone already, not ending later.
if kill -0 "$setup_pid" 2>/dev/null; then
  kill -KILL "$setup_pid"
  fail "SETUP was left running after TEMPRIX ended"
fi
[ "$(pane '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting left on"
[ "$(pane '#{cursor_flag}')" = 1 ] || fail "cursor left hidden"
echo "ok"
