#!/usr/bin/env bash
# Each screen program started without a terminal (no controlling terminal, input from
# /dev/null, output to a file, as `setsid temprix </dev/null >out` starts it) ends at once
# with one line on standard error and status 1, instead of waiting for keys that never come.
# TEMPRIX instead takes the test as a dialogue of lines: the empty input ends it at once,
# after its start-up line and the menu, with status 0.
#   TEMPRIX_PACKAGE  the ready program directory (build/package).
set -euo pipefail

PACKAGE=${TEMPRIX_PACKAGE:?TEMPRIX_PACKAGE must name the program directory}
PACKAGE=$(cd "$PACKAGE" && pwd)
WORK=$(mktemp -d /tmp/temprix-e2e-noterm-XXXXXX)
trap 'rm -rf "$WORK"' EXIT
export HOME=$WORK TEMPRIX_SOUND=off
cp "$PACKAGE"/*.DAT "$PACKAGE"/*.DOC "$PACKAGE"/TEMPRIX.CFG "$WORK/"
mkdir -p "$WORK/DATA"
cd "$WORK"

failed=0
status=0
timeout 20 setsid -w "$PACKAGE/temprix" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
if [ "$status" -ne 0 ] || [ -s "$WORK/err" ] || ! head -1 "$WORK/out" | grep -q "^TEMPRIX "; then
  echo "FAIL: temprix without a terminal ended with status $status and said:"
  cat "$WORK/out" "$WORK/err"
  failed=1
fi
for run in "docpage ADDINFO.DOC" "setup Q" "install"; do
  set -- $run
  status=0
  # setsid: a session of its own, so /dev/tty names no terminal. The time limit only stops
  # a program that would otherwise wait for ever; an ending one ends at once.
  timeout 20 setsid -w "$PACKAGE/$1" "${@:2}" </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
  lines=$(wc -l <"$WORK/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -q "^$1: no terminal" "$WORK/err"; then
    echo "FAIL: $run ended with status $status and said:"
    cat "$WORK/err"
    failed=1
  fi
done
exit $failed
