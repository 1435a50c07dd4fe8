#!/usr/bin/env bash
# The core-only program scores a saved test, refuses what it cannot score, and carries no
# screen, keyboard, mouse or sound code of the platform.
set -u
program=$1 fixtures=$2
fail() { echo "FAIL: $*"; exit 1; }

expected='Name: JONES
Date: 01-02-2025
                S   W  Total  Rank
SANGUINE        6   6     12     3
CHOLERIC        3   2      5     4
MELANCHOLY      9   5     14     1
PHLEGMATIC      7   7     14     2
You Have A Tied Score For First And Second
       Be Sure To Read Both Profiles'
actual=$("$program" "$fixtures/COMPLETE.TST") || fail "COMPLETE.TST was not scored"
[ "$actual" = "$expected" ] || fail "scores of COMPLETE.TST: $actual"

for refused in GROUP17.TST SHORT.TST NO_SUCH.TST; do
  "$program" "$fixtures/$refused" >/dev/null 2>&1 && fail "$refused was scored"
done

symbols=$(nm -C "$program" | grep -E 'temprix::(Terminal|TextScreen|Keyboard|MouseDriver|Speaker|Graphics)' | head -3)
[ -z "$symbols" ] || fail "screen, input or sound code linked in: $symbols"
if command -v ldd >/dev/null; then
  libs=$(ldd "$program" | grep -E 'asound|sixel')
  [ -z "$libs" ] || fail "sound or picture library linked in: $libs"
fi
echo "ok"
