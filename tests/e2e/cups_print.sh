#!/usr/bin/env bash
# Printing through CUPS for real: a cupsd of the test's own with a PDF queue (cups-pdf),
# TEMPRIX loading a finished test and printing both reports to LPT1 = that queue. Each job
# becomes a PDF named after its title, so the score sheet and the chart are two files, not
# one replacing the other; each PDF, rendered to text, has exactly the report's pages and no
# blank page at its end.
#   TEMPRIX_PACKAGE  the ready program directory (build/package).
#   TEMPRIX_SOURCE   the source tree (for the test-file fixture).
# Skipped (exit 77) where cupsd cannot be started: not root, or CUPS, cups-pdf or pdftotext
# not installed.
set -euo pipefail

PACKAGE=${TEMPRIX_PACKAGE:?TEMPRIX_PACKAGE must name the program directory}
SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=$(cd "$PACKAGE" && pwd)

skip() { echo "SKIP: $* (the CUPS print test needs root, cupsd, cups-pdf and pdftotext)"; exit 77; }
[ "$(id -u)" = 0 ] || skip "not root, so no cupsd of its own can be started"
for tool in cupsd lpadmin lp lpstat pdftotext pdfinfo; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "the cups-pdf backend is not installed"
PPD=$(ls /usr/share/ppd/cups-pdf/CUPS-PDF*.ppd 2>/dev/null | head -1)
[ -n "$PPD" ] || skip "cups-pdf's PPD file is not installed"

source "$(dirname "$0")/lib/tmux.bash"
workspace cups
QUEUE=temprix-e2e-$$
# cups-pdf reads an instance's settings from /etc/cups only; the file and its log are ours
# and go again at the end, with the cupsd.
INSTANCE_CONF=/etc/cups/cups-pdf-$QUEUE.conf
CUPSD_PID=
stop_cups() {
  [ -n "$CUPSD_PID" ] && kill "$CUPSD_PID" 2>/dev/null && wait "$CUPSD_PID" 2>/dev/null || true
  rm -f "$INSTANCE_CONF" "/var/log/cups/cups-pdf-${QUEUE}_log"
  cleanup
}
trap stop_cups EXIT

CUPS=$WORK/cups
mkdir -p "$CUPS"/{etc,spool,cache,state,log,tmp} "$WORK/pdf"
chmod 755 "$WORK" "$CUPS"
chmod 1777 "$CUPS/tmp"  # the filters run as lp
cat >"$CUPS/etc/cups-files.conf" <<CONF
ServerRoot $CUPS/etc
RequestRoot $CUPS/spool
TempDir $CUPS/tmp
CacheDir $CUPS/cache
StateDir $CUPS/state
AccessLog $CUPS/log/access_log
ErrorLog $CUPS/log/error_log
PageLog $CUPS/log/page_log
SystemGroup root
CONF
cat >"$CUPS/etc/cupsd.conf" <<CONF
Listen $CUPS/cups.sock
LogLevel info
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
CONF
cat >"$INSTANCE_CONF" <<CONF
Out $WORK/pdf
AnonDirName $WORK/pdf
Label 0
CONF
export CUPS_SERVER=$CUPS/cups.sock
cupsd -f -c "$CUPS/etc/cupsd.conf" -s "$CUPS/etc/cups-files.conf" &
CUPSD_PID=$!
cupsd_up() { lpstat -r >/dev/null 2>&1; }
wait_until 10 cupsd_up || fail "cupsd did not come up: $(tail -5 "$CUPS/log/error_log" 2>/dev/null)"
lpadmin -p "$QUEUE" -v "cups-pdf:/$QUEUE" -P "$PPD" -E 2>/dev/null || fail "lpadmin refused the queue"

export HOME=$WORK/home TEMPRIX_SOUND=off TEMPRIX_LPT1=lp:$QUEUE
mkdir -p "$HOME"
PROG=$WORK/prog
mkdir -p "$PROG/DATA"
cp "$PACKAGE/temprix" "$PACKAGE"/*.DAT "$PACKAGE"/*.DOC "$PROG/"
printf '%s\r\n' 'DATA\' 14 1 3 LPT1 YES 1200 N 8 1 NO >"$PROG/TEMPRIX.CFG"
cp "$SOURCE/tests/fixtures/testfiles/COMPLETE.TST" "$PROG/DATA/SMITH.TST"

# tmux passes the server's environment on to the session's command line.
start "$PROG" "env CUPS_SERVER='$CUPS_SERVER' TEMPRIX_LPT1='$TEMPRIX_LPT1' ./temprix"
wait_for "(G)et File" 15
keys g
wait_for "FILE LOADING ROUTINE"
raw SMITH
keys Enter
wait_for "Complete"
keys p
wait_for "PRINT MENU"
keys f
wait_for "PRINT MENU"
keys p
wait_for "Would You Like To Print Your Next Highest Profile?"
keys n
wait_for "PRINT MENU"

# Both jobs are through the queue once none is left.
jobs_through() {
  [ -z "$(lpstat -o "$QUEUE" 2>/dev/null)" ] && [ "$(ls "$WORK/pdf" | grep -c '\.pdf$')" -ge 2 ]
}
wait_until 30 jobs_through || true  # the checks below say what is missing
ls "$WORK/pdf"

# One PDF per report, named by its title, with the report's pages and none blank.
check_pdf() {  # check_pdf glob pages
  local files=("$WORK"/pdf/$1) pages text blank
  [ -e "${files[0]}" ] || fail "no PDF named $1 among: $(ls "$WORK/pdf")"
  [ "${#files[@]}" = 1 ] || fail "more than one PDF named $1"
  pages=$(pdfinfo "${files[0]}" | awk '/^Pages:/ { print $2 }')
  [ "$pages" = "$2" ] || fail "${files[0]##*/} has $pages pages, not $2"
  # pdftotext ends every page with a form feed; a page with no text on it is blank paper.
  text=$(pdftotext -layout "${files[0]}" - | tr -d ' \n\r')
  blank=$(awk 'BEGIN { RS = "\f" } NR <= pages && $0 == "" { n++ } END { print n + 0 }' \
    pages="$pages" <<<"$text")
  [ "$blank" = 0 ] || fail "${files[0]##*/} has $blank blank page(s)"
  # The text keeps the PDF pages' half-inch margin from the paper's top and left edges.
  local edges
  edges=$(pdftotext -f 1 -l 1 -bbox "${files[0]}" - |
    awk -F'"' '/<word / { x = $2 + 0; y = $4 + 0; if (!n++ || x < mx) mx = x; if (n == 1 || y < my) my = y }
               END { printf "%d %d", mx, my }')
  echo "${files[0]##*/}: text from left $((${edges% *})) pt, top $((${edges#* })) pt"
  [ "${edges% *}" -ge 30 ] && [ "${edges#* }" -ge 30 ] ||
    fail "${files[0]##*/} prints into its margins (left, top: $edges pt)"
}
check_pdf 'TEMPRIX_SMITH_score_sheet*.pdf' 2
check_pdf 'TEMPRIX_SMITH_chart*.pdf' 2
[ "$(ls "$WORK/pdf" | grep -c '\.pdf$')" = 2 ] || fail "not exactly two PDFs: $(ls "$WORK/pdf")"
echo ok
