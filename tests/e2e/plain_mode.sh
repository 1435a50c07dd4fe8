#!/usr/bin/env bash
# Plain mode end to end with the real TEMPRIX: a whole test piped in (as a script runs it),
# and `temprix --plain` typed at in tmux (as a screen reader's user takes it). The output is
# lines of UTF-8 without any escape sequence and no line over 80 characters; the cues are
# bell characters, none with TEMPRIX_SOUND=off; the end of input ends with status 0.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace plain
fresh_package "$WORK/pkg"
export HOME=$WORK

# The answers of a whole test: two refusals on group 1 (Continue with no mark, a third mark),
# a skip, Last, the revisit pass; the key phrases skipped, the test saved as PIPE.
answers() {
  printf 'b\nPat Doe\nc\n1 2 3\n1 2\ns\n3\nl\n\n4\n'
  for ((g = 5; g <= 40; g++)); do echo $((g % 4 + 1)); done
  printf 'y\n2\ns\nn\ns\npipe\ne\n'
}

# Checks a transcript: no escape byte, no line over 80 characters, the results lines.
check_transcript() {  # check_transcript FILE
  python3 - "$1" <<'PY' || fail "transcript $1"
import sys
text = open(sys.argv[1], encoding="utf-8").read()
assert "\x1b" not in text, "an escape byte"
long = [l for l in text.split("\n") if len(l) > 80]
assert not long, f"lines over 80: {long[:2]}"
assert "Major temperament: " in text or "Tie for first place." in text, "no verdict"
assert "rank 1\n" in text, "no results lines"
PY
}

bells() { tr -cd '\a' <"$1" | wc -c; }

cd "$WORK/pkg"
# Input from a pipe: plain mode takes over by itself.
status=0
answers | TEMPRIX_SOUND=bell ./temprix >"$WORK/bell.txt" 2>"$WORK/err.txt" || status=$?
[ "$status" -eq 0 ] || fail "piped run ended with status $status"
[ ! -s "$WORK/err.txt" ] || fail "piped run wrote to standard error: $(cat "$WORK/err.txt")"
check_transcript "$WORK/bell.txt"
[ "$(bells "$WORK/bell.txt")" -eq 2 ] || fail "wanted 2 bells, got $(bells "$WORK/bell.txt")"
[ "$(wc -l <DATA/PIPE.TST)" -eq 42 ] || fail "PIPE.TST is not a test file"
head -1 DATA/PIPE.TST | grep -qF '"Pat Doe"' || fail "PIPE.TST names no taker"
head -1 "$WORK/bell.txt" | grep -q '^TEMPRIX 1' || fail "no start-up line"

# The same answers without sound: no bell, and the same file saved (the dates agree).
cp DATA/PIPE.TST "$WORK/first.TST"
rm DATA/PIPE.TST
answers | TEMPRIX_SOUND=off ./temprix --plain >"$WORK/off.txt"
[ "$(bells "$WORK/off.txt")" -eq 0 ] || fail "a bell with TEMPRIX_SOUND=off"
cmp -s DATA/PIPE.TST "$WORK/first.TST" || fail "the second run saved another file"

# Output into a file with input from the terminal is plain mode too; the end of input on
# the first question (Ctrl-D) ends it at once with status 0, the recovery file left alone.
session 80 25 "cd '$WORK/pkg' && TEMPRIX_SOUND=off ./temprix --plain; echo \"ended \$?\""
keep_pane
wait_for "Menu choice>" 8
keys b Enter
wait_for "Name>"
raw "Lee Doe"; keys Enter
wait_for "Group 1 of 40, strengths."
raw "1 3"; keys Enter
wait_for "Group 2 of 40, strengths."
raw "5"; keys Enter
wait_for "The words are numbered 1 to 4."
keys C-d
wait_for "ended 0" 5
wait_for "The test so far is kept: starting TEMPRIX again offers it."
ls DATA/*.RCV >/dev/null 2>&1 || fail "no recovery file left after the end of input"

# The next start offers the test again, as a question line.
session 80 25 "cd '$WORK/pkg' && TEMPRIX_SOUND=off ./temprix --plain; echo \"ended \$?\""
keep_pane
wait_for "AN UNSAVED TEST WAS LEFT WHEN TEMPRIX ENDED" 8
wait_for "Restore this test? Type y or n >"
keys y Enter
wait_for "Menu choice>"
keys b Enter
wait_for "Group 2 of 40, strengths."
keys m Enter e Enter
wait_for "YOU HAVE NOT SAVED YOUR TEST FILE - DO SO NOW?"
keys n Enter
wait_for "ended 0" 5
echo "plain mode: ok"
