#!/usr/bin/env bash
# A test in progress survives the end of its window: the real TEMPRIX in tmux is taken to
# group 17 with marks and skips and saved once, continued, then ended: by closing its pane
# (tmux sends SIGHUP), in a second round by SIGHUP sent to it, in a third by SIGKILL.
# Started again, it offers the test; Y brings it back at the same group with the same
# marks, and a save then is byte for byte the save made before the end. A clean Exit leaves no recovery file. A read-only and a full data
# folder (small file systems mounted for the test, which needs root for them) leave TEMPRIX
# working as before, without a word about recovery.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace recovery
export TEMPRIX_SOUND=off
unset TEMPRIX_OWNER
fresh_package "$WORK/pkg"
DATA=$WORK/pkg/DATA

MOUNTED=""
unmount_all() {
  local m
  for m in $MOUNTED; do umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true; done
  cleanup
}
trap unmount_all EXIT

# TEMPRIX as the pane's own process, so that a signal reaches it and nothing else.
run_temprix() {
  session 80 25 "cd '$WORK/pkg' && exec env TERM=xterm-256color ./temprix"
  wait_for "PERSONALITY TEMPRIX" 8
  PID=$(tmux -L "$SOCK" display-message -p -t "$SESSION" '#{pane_pid}')
}

end_by() {  # end_by PANE|SIGNAL: the pane closed (tmux sends SIGHUP), or the signal sent
  if [ "$1" = PANE ]; then
    tmux -L "$SOCK" kill-pane -t "$SESSION"
  else
    kill -s "$1" "$PID"
  fi
  wait_until 5 temprix_gone || fail "TEMPRIX outlived $1"
}

temprix_gone() { ! kill -0 "$PID" 2>/dev/null; }
wait_ended() { wait_until 5 temprix_gone || fail "TEMPRIX did not end"; }

on_group() { wait_until 10 row_has 3 "$(printf '║   %d  of 40' "$1")" || fail "waited for group $1"; }

word_shows_marked() { row $((2 * $1 + 4)) | grep -qF "$1 ****"; }
word_shows_unmarked() { ! word_shows_marked "$1"; }
word_marked() {  # word_marked w yes|no
  if [ "$2" = yes ]; then wait_until 5 word_shows_marked "$1"
  else wait_until 5 word_shows_unmarked "$1"; fi || fail "word $1 marked: wanted $2"
}

# Waits until line $2 of the recovery file matches the pattern $3 (grep -E).
rcv_line_is() { [ -f "$1" ] && sed -n "${2}p" "$1" | grep -qE -- "$3"; }
rcv_line() {  # rcv_line file line pattern
  wait_until 5 rcv_line_is "$@" ||
    fail "recovery file $1 line $2: wanted /$3/, has [$(sed -n "${2}p" "$1" 2>/dev/null)]"
}

take_to_group() {  # take_to_group LAST: a new test from the main menu up to group LAST
  local g
  keys b
  wait_for "Please Enter Your Full Name:" 3
  raw "Pat Doe"
  keys Enter
  for ((g = 1; g < $1; g++)); do
    on_group "$g"
    case $g in
      4 | 9 | 13) keys s ;;
      *) keys $((g % 4 + 1)); word_marked $((g % 4 + 1)) yes; keys c ;;
    esac
  done
  on_group "$1"
}

# One round: the test to group 17, saved as REF, continued with the same marks, ended by
# the pane's closing or the signal; then the offer, Y, the same group, and a save as AFTER.
round() {  # round SIGNAL REF AFTER
  run_temprix
  wait_for "(E)xit Program" 8
  take_to_group 17
  keys 2; word_marked 2 yes
  keys 4; word_marked 4 yes
  keys m
  wait_for "(E)xit Program" 3
  keys s
  wait_for "FILE SAVING ROUTINE" 3
  raw "$2"
  keys Enter
  wait_for "(E)xit Program" 3
  [ -f "$DATA/$2.TST" ] || fail "$2.TST not saved"
  keys b
  on_group 17
  word_marked 2 yes
  # Continued: unsaved again, with REF the name of the next save.
  rcv_line "$DATA/TEMPRIX.RCV" 45 "^\"$2\",1,"
  end_by "$1"
  [ -f "$DATA/TEMPRIX.RCV" ] || fail "$1 took the recovery file with it"

  run_temprix
  wait_for "Restore This Test? (Y)es - (N)o" 8
  wait_for "Name: Pat Doe" 1
  wait_for "Group 17 Of 40" 1
  screen | grep -qE "Last Change: [0-9]{2}-[0-9]{2}-[0-9]{4} [0-9]{2}:[0-9]{2}" || fail "time of change"
  keys y
  wait_for "(E)xit Program" 3
  wait_for "Name: Pat Doe" 1
  on_group 17
  keys b
  on_group 17
  word_marked 1 no; word_marked 2 yes; word_marked 3 no; word_marked 4 yes
  keys m
  wait_for "(E)xit Program" 3
  keys s
  wait_for "FILE SAVING ROUTINE" 3
  wait_for "[$2]" 1
  raw "$3"
  keys Enter
  wait_for "(E)xit Program" 3
  [ -f "$DATA/$3.TST" ] || fail "$3.TST not saved"
  cmp "$DATA/$2.TST" "$DATA/$3.TST" || fail "the save after $1 differs from the one before"

  # The clean end: Exit removes the recovery file.
  keys e
  wait_ended
  [ ! -e "$DATA/TEMPRIX.RCV" ] || fail "Exit left the recovery file"
  echo "PASS: after $1 the test came back at group 17 and saved the same file"
}

round PANE REF AFTER
round HUP REF2 AFTER2
round KILL REF3 AFTER3

# A data folder that takes no recovery file: the test goes on as before, nothing is said
# about recovery, and after the end nothing is offered.
without_recovery() {  # without_recovery WHAT
  run_temprix
  wait_for "(E)xit Program" 8
  take_to_group 6
  keys 1; word_marked 1 yes
  end_by KILL
  LEFT=$(ls "$DATA")
  run_temprix
  wait_for "(E)xit Program" 8
  ! screen | grep -qF "Restore This Test" || fail "$1: an offer"
  keys e
  wait_ended
  echo "PASS: $1 data folder: TEMPRIX as before, nothing offered"
}

mount_data() {  # mount_data OPTIONS: a small file system of its own over DATA
  mount -t tmpfs -o "$1" temprix-e2e "$DATA" 2>/dev/null || return 1
  MOUNTED="$MOUNTED $DATA"
}

unmount_data() {
  umount "$DATA"
  MOUNTED=""
}

if [ "$(id -u)" -eq 0 ] && mount_data size=64k; then
  mount -o remount,ro "$DATA"
  without_recovery read-only
  unmount_data

  mount_data size=16k
  dd if=/dev/zero of="$DATA/FILL" bs=1k count=64 2>/dev/null || true
  without_recovery full
  # It held its slot (an empty lock file takes no room) and every write was refused whole.
  grep -qx TEMPRIX.LCK <<<"$LEFT" || fail "full: no slot was held, so no write was tried"
  ! grep -q RCV <<<"$LEFT" || fail "full: files left: $LEFT"
  unmount_data
elif [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$DATA"
  without_recovery read-only
  chmod u+w "$DATA"
  echo "SKIP: a full data folder needs a file system mounted as root"
else
  echo "SKIP: no small file system could be mounted for a read-only and a full data folder"
fi
