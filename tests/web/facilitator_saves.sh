#!/usr/bin/env bash
# Takers for the facilitator's page, run by with_server.sh before its script: eight whole
# tests taken with `temprix --plain` and saved into the shared data folder (each answering
# its own way, so the totals differ), and a ninth taker who leaves at group 17 without
# Exit (the end of input), whose recovery file stays. The expected scores are written
# beside, by temprix-export, for the script to compare with.
set -euo pipefail
cd "$TEMPRIX_WEB_ROOT"
export HOME=$TEMPRIX_WEB_ROOT TEMPRIX_SOUND=off
names=("Ada One" "Ben Two" "Cy Three" "Dee Four" "Eve Five" "Fay Six" "Gus Seven" "Hal Eight")
files=(ADA BEN CY DEE EVE FAY GUS HAL)
for ((i = 0; i < 8; i++)); do
  {
    printf 'b\n%s\n' "${names[$i]}"
    for ((g = 1; g <= 40; g++)); do echo $(((g * (i + 1) + i) % 4 + 1)); done
    printf 'y\n2\ns\nn\ns\n%s\ne\n' "${files[$i]}"
  } | ./temprix --plain >/dev/null
  [ -f "DATA/${files[$i]}.TST" ] || { echo "no DATA/${files[$i]}.TST"; exit 1; }
done
{
  printf 'b\nIvy Nine\n'
  for ((g = 1; g <= 16; g++)); do echo $((g % 4 + 1)); done
} | ./temprix --plain >/dev/null
ls DATA/*.RCV >/dev/null || { echo "no recovery file of the ninth taker"; exit 1; }
./temprix-export scores -o "$TEMPRIX_WEB_ROOT/expected-scores.csv" DATA
