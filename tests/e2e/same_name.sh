#!/usr/bin/env bash
# Eight takers in one program directory save under one name at once (the real TEMPRIX in
# plain mode, eight processes): one SAME.TST, every other taker asked whether to overwrite,
# and each of those, answering no, saves under a name of its own. No test is lost.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace samename
fresh_package "$WORK/pkg"
export HOME=$WORK
cd "$WORK/pkg"

N=8
declare -a FD PID
# Each taker reads from a pipe of its own, so that the next answers can wait for what it
# asked.
for ((i = 1; i <= N; i++)); do
  mkfifo "$WORK/in$i"
  TEMPRIX_SOUND=off ./temprix --plain <"$WORK/in$i" >"$WORK/out$i" 2>&1 &
  PID[i]=$!
  exec {fd}>"$WORK/in$i"
  FD[i]=$fd
done
asks() { grep -qF -- "$2" "$WORK/out$1"; }
settled() { asks "$1" "Saved as SAME." || asks "$1" "OVERWRITE ?"; }
for ((i = 1; i <= N; i++)); do
  wait_until 10 asks "$i" "MAIN MENU" || fail "taker $i: no main menu: $(cat "$WORK/out$i")"
done
# All at once: a test begun by taker i (word 1 of group 1), then the save as SAME.
for ((i = 1; i <= N; i++)); do
  printf 'b\nTaker %d\n1\nm\ns\nsame\n' "$i" >&"${FD[i]}"
done
saved=0 asked=0
for ((i = 1; i <= N; i++)); do
  wait_until 20 settled "$i" || fail "taker $i: neither saved nor asked: $(tail -3 "$WORK/out$i")"
  if asks "$i" "OVERWRITE ?"; then
    asked=$((asked + 1))
    printf 'n\ns\nt%d\ne\n' "$i" >&"${FD[i]}"
  else
    saved=$((saved + 1))
    printf 'e\n' >&"${FD[i]}"
  fi
done
for ((i = 1; i <= N; i++)); do
  exec {FD[i]}>&-
  wait "${PID[i]}" || fail "taker $i ended with status $?"
done
[ "$saved" -eq 1 ] && [ "$asked" -eq $((N - 1)) ] ||
  fail "$saved saved without a question, $asked asked; wanted 1 and $((N - 1))"

# Every taker's test is in one file: SAME.TST for the first, T<i>.TST for the others.
for ((i = 1; i <= N; i++)); do
  if [ -e "DATA/T$i.TST" ]; then file=DATA/T$i.TST; else file=DATA/SAME.TST; fi
  head -1 "$file" | grep -qF "\"Taker $i\"" || fail "the test of taker $i is lost"
done
ls DATA | grep -qvE '^(SAME|T[0-9])\.TST$' &&
  fail "left in DATA: $(ls DATA | tr '\n' ' ')"
echo "PASS: $N takers saving SAME at once: one saved, $asked asked, none lost"
