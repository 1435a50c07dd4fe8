# The end-to-end scripts' shared helpers: a tmux server of the script's own, the screen read
# back from it, keys and mouse reports sent to it, and waits that end as soon as the screen
# shows what is wanted. Sourced, never run: the scripts in the folder above are the tests.
#
# A script calls `workspace NAME` first; it gets $WORK (a temporary folder) and $SOCK (its
# tmux socket, so that scripts run side by side never share a server), both gone at exit.
# $SESSION names the session the helpers talk to; `session` keeps it, `start` moves it on.

SESSION=main
RUNS=0

# The server, its socket file (tmux leaves it behind) and the work folder.
cleanup() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$SOCK"
  rm -rf "$WORK"
}

workspace() {  # workspace name
  WORK=$(mktemp -d "/tmp/temprix-e2e-$1-XXXXXX")
  SOCK=temprix-e2e-$1-$$
  trap cleanup EXIT
}

# A copy of the ready program directory as the package installs it: what a user made there
# with `make run` (saved tests, an unfinished test's recovery file, SETUP's settings) must
# not change what a test sees.
fresh_package() {  # fresh_package destination
  cp -r "$PACKAGE" "$1"
  rm -rf "$1/DATA" "$1/PRIVATE" && mkdir "$1/DATA"
  cp "$SOURCE/data/TEMPRIX.CFG" "$1/TEMPRIX.CFG"
}

screen() { tmux -L "$SOCK" capture-pane -p -t "$SESSION"; }
row() { screen | sed -n "${1}p"; }
keys() { tmux -L "$SOCK" send-keys -t "$SESSION" "$@"; }
# Text sent as it stands, without tmux reading key names in it.
raw() { tmux -L "$SOCK" send-keys -t "$SESSION" -l "$1"; }

fail() {
  echo "FAIL: $*"
  echo "--- screen ---"
  screen || true
  exit 1
}

# Polls the command until it succeeds, up to $1 seconds; status 1 when it never did. Every
# wait of the scripts goes through here, so each ends the moment its state is there.
wait_until() {  # wait_until seconds command...
  local limit=$1 i
  shift
  for ((i = 0; i < limit * 20; i++)); do
    "$@" && return 0
    sleep 0.05
  done
  return 1
}

shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }

# Waits until the screen shows the text (a fixed string), up to $2 seconds.
wait_for() { wait_until "${2:-10}" shows "$1" || fail "waited for: $1"; }

# Waits until the screen no longer shows the text, up to $2 seconds.
wait_gone() { wait_until "${2:-10}" hides "$1" || fail "still shown: $1"; }

# Keeps the session's pane, and what its command wrote last, after the command ends (with no
# line of tmux's own over it).
keep_pane() {
  tmux -L "$SOCK" set-option -t "$SESSION" remain-on-exit on \; \
    set-option -t "$SESSION" remain-on-exit-format "" >/dev/null
}

trimmed_row() { row "$1" | sed 's/ *$//'; }
row_is() { [ "$(trimmed_row "$1")" = "$2" ]; }
row_has() { row "$1" | grep -qF -- "$2"; }

# Waits until row $1 reads exactly $2 (trailing blanks aside).
expect_row() { wait_until 5 row_is "$1" "$2" || fail "row $1: wanted [$2], got [$(trimmed_row "$1")]"; }

# Waits until row $1 holds the text $2.
wait_row() { wait_until 5 row_has "$1" "$2" || fail "row $1: wanted [$2], got [$(row "$1")]"; }

# A left click on a 1-based cell, as the terminal reports it (SGR 1006): press and release
# in one write, as a quick tap or a slow link brings them.
click() {  # click row column [button: 0 left, 2 right]
  raw $'\e[<'"${3:-0};$2;$1M"$'\e[<'"${3:-0};$2;$1m"
}

# tmux new-session with the arguments given; with --keep first, its pane stays, with what its
# command wrote last, after the command ends (set in the same tmux command, so that even a
# command that ends at once leaves its pane). A server just killed may still be going away,
# so a failed start is tried again.
new_session() {
  local i keep=()
  if [ "$1" = --keep ]; then
    keep=(\; set-option remain-on-exit on \; set-option remain-on-exit-format "")
    shift
  fi
  for ((i = 0; i < 5; i++)); do
    tmux -L "$SOCK" new-session -d "$@" "${keep[@]}" >/dev/null 2>&1 && return 0
    sleep 0.3
  done
  fail "tmux would not start"
}

# A fresh tmux server with the one session $SESSION running the command; --keep keeps its
# pane after the command ends.
session() {  # session [--keep] width height command
  local keep=()
  if [ "$1" = --keep ]; then
    keep=(--keep)
    shift
  fi
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  new_session "${keep[@]}" -s "$SESSION" -x "$1" -y "$2" "$3"
}

# Starts a command line in a fresh 80x25 session in the folder; its exit status lands in
# $WORK/status once it ends (see wait_exit), and the pane stays. With --live the pane's shell
# then waits for a line of input instead of ending, so that the terminal's modes that the
# program left can be read from tmux (a dead pane's are tmux's own). Each run has a session
# of its own; the one before goes once the new one stands, so the server never runs out of
# sessions in between.
start() {  # start [--live] folder command...
  local after=""
  if [ "$1" = --live ]; then
    after="; read -r _"
    shift
  fi
  local folder=$1
  shift
  rm -f "$WORK/status"
  local previous=$SESSION
  RUNS=$((RUNS + 1))
  SESSION=run$RUNS
  new_session --keep -s "$SESSION" -x 80 -y 25 -c "$folder" \
    "$* ; echo \$? > '$WORK/status'$after"
  tmux -L "$SOCK" kill-session -t "$previous" 2>/dev/null || true
}

# Waits for the command begun by start to end, up to ten seconds; prints its exit status.
status_written() { [ -s "$WORK/status" ]; }
wait_exit() {
  wait_until 10 status_written || fail "the program did not end"
  cat "$WORK/status"
}
