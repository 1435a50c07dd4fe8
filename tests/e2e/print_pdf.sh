#!/usr/bin/env bash
# Printing to PDF end to end: the real TEMPRIX in tmux with its printer port LPT1 set to a
# pdf: folder loads a finished test, prints the score sheet and the chart of both tied
# temperaments from the print menu, and leaves one PDF per report in the folder; then FORM
# prints a blank form through the same port.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
[ -x "$PACKAGE/temprix" ] || { echo "no $PACKAGE/temprix (run make build first)"; exit 1; }

source "$(dirname "$0")/lib/tmux.bash"
workspace print-pdf
fresh_package "$WORK/pkg"
cp "$SOURCE/tests/fixtures/testfiles/COMPLETE.TST" "$WORK/pkg/DATA/JONES.TST"
mkdir "$WORK/pdf"

# Waits until the file exists, up to $2 seconds.
wait_file() { wait_until "${2:-10}" test -s "$1" || fail "no file $1"; }
pages() { pdfinfo "$1" | sed -n 's/^Pages: *//p'; }
# Whether a PDF's text holds the pattern; the text is read whole first (a grep that stops
# early would end pdftotext with a broken pipe).
holds() {
  local text
  text=$(pdftotext -layout "$1" -)
  grep -qE -- "$2" <<<"$text"
}

session 80 25 \
  "cd '$WORK/pkg' && env TERM=xterm-256color TEMPRIX_SOUND=off TEMPRIX_LPT1=pdf:$WORK/pdf ./temprix; echo EXIT=\$?"
keep_pane
wait_for "(E)xit Program" 8

keys g
wait_for "FILE LOADING ROUTINE" 3
raw "JONES"
keys Enter
wait_for "(E)xit Program" 5

keys p
wait_for "PRINT MENU" 3
keys f
wait_file "$WORK/pdf/JONES-SHEET.pdf" 10
keys p
wait_for "Would You Like To Print Your Next Highest Profile?" 10
keys y
wait_file "$WORK/pdf/JONES-CHART-PHLEGMATIC.pdf" 10
wait_for "Would You Like To Print Your Next Highest Profile?" 10
keys n
wait_for "PRINT MENU" 3
keys r
wait_for "(E)xit Program" 3

[ "$(pages "$WORK/pdf/JONES-SHEET.pdf")" = 2 ] || fail "the sheet is not two pages"
for t in MELANCHOLY PHLEGMATIC; do
  f="$WORK/pdf/JONES-CHART-$t.pdf"
  [ "$(pages "$f")" = 2 ] || fail "the $t chart is not two pages"
  holds "$f" "For Type: +$t" || fail "the $t chart does not say its type"
done
holds "$WORK/pdf/JONES-SHEET.pdf" "Name: +JONES" || fail "no name on the sheet"
[ "$(ls "$WORK/pdf" | wc -l)" = 3 ] || fail "more files than reports: $(ls "$WORK/pdf")"

# FORM through the same port, from its program folder.
(cd "$WORK/pkg" && env TEMPRIX_LPT1="pdf:$WORK/pdf" ./form) || fail "form failed"
[ -s "$WORK/pdf/FORM.pdf" ] || fail "no FORM.pdf"
holds "$WORK/pdf/FORM.pdf" "WEAKNESSES" || fail "the form has no weaknesses"
echo "print_pdf: ok"
