#!/usr/bin/env bash
# Every man page the build renders reads without a warning from man's formatter, and each
# has the sections a reader looks for.
set -euo pipefail
MAN=${1:?usage: man_pages.sh BUILD/man}
pages=("$MAN"/*.1)
[ -e "${pages[0]}" ] || { echo "FAIL: no pages in $MAN"; exit 1; }
status=0
for page in "${pages[@]}"; do
  warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "FAIL: $(basename "$page"): $warnings"
    status=1
  fi
  text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null)
  for section in NAME SYNOPSIS DESCRIPTION "KEYS AND MOUSE" ENVIRONMENT FILES "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$text" || { echo "FAIL: $(basename "$page") has no $section"; status=1; }
  done
done
[ $status = 0 ] && echo "PASS: ${#pages[@]} man pages"
exit $status
