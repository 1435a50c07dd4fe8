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

# Keeps the session's pane, and what its command wrote last, after the command ends.
keep_pane() { tmux -L "$SOCK" set-option -t "$SESSION" remain-on-exit on >/dev/null; }

# Waits until row $1 reads exactly $2 (trailing blanks aside).
expect_row() {
  local n=$1 want=$2 got i
  for ((i = 0; i < 100; i++)); do
    got=$(row "$n" | sed 's/ *$//')
    [ "$got" = "$want" ] && return 0
    sleep 0.05
  done
  fail "row $n: wanted [$want], got [$got]"
}

# Waits until row $1 holds the text $2.
wait_row() {
  local n=$1 text=$2 i
  for ((i = 0; i < 100; i++)); do
    row "$n" | grep -qF -- "$text" && return 0
    sleep 0.05
  done
  fail "row $n: wanted [$text], got [$(row "$n")]"
}

# A left click on a 1-based cell, as the terminal reports it (SGR 1006): press and release
# in one write, as a quick tap or a slow link brings them.
click() {  # click row column [button: 0 left, 2 right]
  raw $'\e[<'"${3:-0};$2;$1M"$'\e[<'"${3:-0};$2;$1m"
}

# tmux new-session with the arguments given; a server just killed may still be going away,
# so a failed start is tried again.
new_session() {
  local i
  for ((i = 0; i < 5; i++)); do
    tmux -L "$SOCK" new-session -d "$@" 2>/dev/null && return 0
    sleep 0.3
  done
  fail "tmux would not start"
}

# A fresh tmux server with the one session $SESSION running the command.
session() {  # session width height command
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  new_session -s "$SESSION" -x "$1" -y "$2" "$3"
}

# Starts a command line in a fresh 80x25 session in the folder; its exit status lands in
# $WORK/status once it ends (see wait_exit). Each run has a session of its own; the one
# before goes once the new one stands, so the server never runs out of sessions in between.
start() {  # start folder command...
  local folder=$1
  shift
  rm -f "$WORK/status"
  local previous=$SESSION
  RUNS=$((RUNS + 1))
  SESSION=run$RUNS
  new_session -s "$SESSION" -x 80 -y 25 -c "$folder" \
    "$* ; echo \$? > '$WORK/status'; sleep 600"
  tmux -L "$SOCK" kill-session -t "$previous" 2>/dev/null || true
}

# Waits for the command begun by start to end, up to ten seconds; prints its exit status.
wait_exit() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$WORK/status" ] && { cat "$WORK/status"; return 0; }
    sleep 0.1
  done
  fail "the program did not end"
}
