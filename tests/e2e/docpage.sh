#!/usr/bin/env bash
# DOCPAGE end to end: the real program in tmux at 80x25 on the viewer's sample document,
# paged by keys, the page-select box, the help screen, mouse drags, the wheel and a right
# click; a document written in UTF-8, searched; then the start-up messages as a shell shows
# them.
#   TEMPRIX_PACKAGE  the ready program directory (build/package); DOCPAGE overrides the
#                    program, else the package's docpage or the one in ../bin is used.
#   TEMPRIX_SOURCE   the source tree, for the fixtures.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
if [ -z "${DOCPAGE:-}" ]; then
  for candidate in "$PACKAGE/docpage" "$(dirname "$PACKAGE")/bin/docpage" \
    "$SOURCE/build/bin/docpage"; do
    if [ -x "$candidate" ]; then
      DOCPAGE=$candidate
      break
    fi
  done
fi
[ -x "${DOCPAGE:-}" ] || { echo "no docpage found (build it first)"; exit 1; }
DOCPAGE=$(cd "$(dirname "$DOCPAGE")" && pwd)/$(basename "$DOCPAGE")
FIXTURES=$SOURCE/tests/fixtures/viewer

source "$(dirname "$0")/lib/tmux.bash"
workspace docpage
export TEMPRIX_SOUND=off

top_line_is() { expect_row 1 " Line: $(printf '%-9s' "$1")   File Name: SAMPLE.DOC"; }
# Input that should do nothing has been handled once a key sent after it has shown its
# effect: the help screen, over the status line that still names the top line.
unchanged_since_help() {  # unchanged_since_help line
  keys h
  wait_for "HELP SCREEN For DOCPAGE"
  top_line_is "$1"
  keys z
  wait_gone "HELP SCREEN For DOCPAGE"
}

# SGR mouse reports: button code, column, row; M presses or moves, m releases.
mouse() { raw $'\e'"[<$1;$2;$3$4"; }

mkdir -p "$WORK/doc"
cp "$FIXTURES/TEMPRIX.CFG" "$WORK/doc/TEMPRIX.CFG"
cp "$FIXTURES/SAMPLE.DOC" "$WORK/doc/sample.doc"

# --- paging by keys ---------------------------------------------------------------------
start "$WORK/doc" "'$DOCPAGE' sample.doc"
wait_for "Line: 1 "
top_line_is 1
expect_row 2 "Sample line 1 of the viewer's test document."
expect_row 24 "Sample line 23 of the viewer's test document."
expect_row 25 " HELP =  H  key           PAGE SELECT =  P  key            EXIT = Esc or X  key"
keys NPage
top_line_is 24
# Controls in a line show as their code-page-437 glyphs and change nothing on the terminal.
expect_row 8 "Line 30 holds controls: tab○here, smiley ☺, escape ←[2J and a bell • end"
# The 100-character line as 79 + 21; after the line of exactly 79, an empty line.
expect_row 18 "$(printf 'W%.0s' {1..79})"
expect_row 19 "$(printf 'W%.0s' {1..21})"
keys NPage
expect_row 1 " Line: 47          File Name: SAMPLE.DOC"
expect_row 2 ""
keys End
top_line_is 51
expect_row 13 "Sample line 60 of the viewer's test document."
expect_row 14 ""
keys Home
top_line_is 1
keys Down
unchanged_since_help 1

# --- page select and help ---------------------------------------------------------------
keys p
wait_for "Enter Page Number To Jump To:"
keys 3
wait_for "Page Number: 3"
keys Enter
top_line_is 47
keys p
wait_for "Enter Page Number To Jump To:"
keys Enter
top_line_is 24
keys h
wait_for "HELP SCREEN For DOCPAGE"
expect_row 23 "                       --- Press Any Key To Continue ---"
keys z
expect_row 2 "Sample line 24 of the viewer's test document."

# --- the mouse --------------------------------------------------------------------------
keys Home
top_line_is 1
# A drag down with the left button: two rows a page.
mouse 0 40 13 M
mouse 32 40 15 M
top_line_is 24
mouse 32 40 17 M
top_line_is 47
mouse 32 40 15 M
top_line_is 24
mouse 0 40 15 m
# A left click far below the pointer's last place is no drag.
mouse 0 40 24 M
mouse 0 40 24 m
unchanged_since_help 24
# The wheel turns a page a step.
mouse 65 40 13 M
top_line_is 47
mouse 64 40 13 M
top_line_is 24
# A right click ends the viewer with a cleared screen.
mouse 2 10 5 M
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit code $status after a right click"
expect_row 1 ""
expect_row 2 ""

# --- Esc after TEMPRIX's way of starting it: DOS name in another case ------------------
start "$WORK/doc" "'$DOCPAGE' SAMPLE.DOC"
wait_for "Line: 1 "
keys Escape
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit code $status after Esc"

# --- a document written in UTF-8, and search -------------------------------------------
cp "$FIXTURES/UTF8.DOC" "$WORK/doc/readme.txt"
start "$WORK/doc" "'$DOCPAGE' readme.txt"
wait_for "Line: 1 "
expect_row 2 "Café crème, naïve façade: a document written in UTF-8."
expect_row 3 "┌──────────┬──────────┐"
expect_row 4 "│ Straße   │ Zürich   │"
expect_row 6 "Without a glyph: ■ and ■."
expect_row 7 "$(printf 'é%.0s' {1..79})"
expect_row 8 "$(printf 'é%.0s' {1..21})"
keys /
wait_for "Enter Text To Find Below The Top Line:"
raw "zürich"
wait_for "Text: zürich"
keys Enter
expect_row 2 "│ Straße   │ Zürich   │"
expect_row 1 " Line: 3           File Name: README.TXT"
keys n
expect_row 2 "Zürich, the first time on a page of its own."
keys n
expect_row 2 "ZÜRICH again, in capitals."
keys N
expect_row 2 "Zürich, the first time on a page of its own."
keys /
wait_for "Enter Text To Find Below The Top Line:"
raw "nowhere"
keys Enter
expect_row 25 " Not found"
expect_row 2 "Zürich, the first time on a page of its own."
wait_row 25 "HELP =  H  key"
keys Escape
status=$(wait_exit)
[ "$status" = 0 ] || fail "exit code $status after Esc"

# --- a window of 24 rows: the same 23-line pages, the keys in the status line ------------
[ -f "$PACKAGE/ADDINFO.DOC" ] || fail "no ADDINFO.DOC in $PACKAGE"
cp "$PACKAGE/ADDINFO.DOC" "$WORK/doc/ADDINFO.DOC"
session --keep 80 24 "cd '$WORK/doc' && '$DOCPAGE' ADDINFO.DOC"
wait_for "H Help  P Page  Esc Exit"
expect_row 1 " Line: 1           File Name: ADDINFO.DOC               H Help  P Page  Esc Exit"
# Page 21 begins where the document's own page 21 begins, as its contents list says.
keys p
wait_for "Enter Page Number To Jump To:"
raw "21"
keys Enter
wait_for "Line: 461 "
expect_row 2 " TEMPRIX - Further Information                                  Page 21 of 35"
# The window grows to 25 rows and shrinks again: the key line follows it.
tmux -L "$SOCK" resize-window -t "$SESSION" -y 25
wait_row 25 "HELP =  H  key"
expect_row 1 " Line: 461         File Name: ADDINFO.DOC"
expect_row 2 " TEMPRIX - Further Information                                  Page 21 of 35"
tmux -L "$SOCK" resize-window -t "$SESSION" -y 24
wait_row 1 "H Help  P Page  Esc Exit"
expect_row 2 " TEMPRIX - Further Information                                  Page 21 of 35"
keys Escape

# --- start-up messages on the shell's terminal --------------------------------------------
mkdir -p "$WORK/nocfg"
start "$WORK/nocfg" "'$DOCPAGE' sample.doc; echo \"<\$?>\""
status=$(wait_exit)
expect_row 1 "ERROR --- Can't find TEMPRIX.CFG"
expect_row 6 " <0>"
start "$WORK/doc" "'$DOCPAGE'"
status=$(wait_exit)
[ "$status" = 1 ] || fail "exit code $status without an argument"
expect_row 1 "Usage:  DOCPAGE filename.ext"
start "$WORK/doc" "'$DOCPAGE' missing.doc"
status=$(wait_exit)
[ "$status" = 1 ] || fail "exit code $status for a missing document"
expect_row 1 "Can't open file"

echo "docpage end to end: ok"
