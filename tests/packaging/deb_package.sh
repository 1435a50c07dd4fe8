#!/usr/bin/env bash
# The Debian package: lintian finds no error in it, and dpkg installs and removes it. dpkg
# works on a root folder of the test's own (--root), so the machine's packages stay as they
# were and tests running beside it never see a temprix in /usr/bin; removing the package
# must leave a user's program directory untouched.
set -euo pipefail
BUILD=${1:?usage: deb_package.sh BUILD}
debs=("$BUILD"/temprix_*.deb)
[ -f "${debs[0]}" ] || { echo "FAIL: no temprix_*.deb in $BUILD (make deb)"; exit 1; }
deb=${debs[-1]}

# lintian reports errors as lines "E: ..."; warnings and notes are for reading.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
[ -z "$report" ] || echo "$report"
if grep -q '^E: ' <<<"$report"; then echo "FAIL: lintian found errors"; exit 1; fi
echo "PASS: lintian finds no error"

if [ "$(id -u)" != 0 ]; then
  echo "SKIP: dpkg -i and -r need root (run make test-deb as root to try them)"
  exit 0
fi
ROOT=$(mktemp -d /tmp/temprix-deb-XXXXXX)
trap 'rm -rf "$ROOT"' EXIT
mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates" "$ROOT/home/pat/.local/share/temprix/DATA"
touch "$ROOT/var/lib/dpkg/status"
# The package's dependencies are the machine's libraries, which this root has not recorded.
dpkg=(dpkg --root="$ROOT" --log=/dev/null --force-depends)
printf 'a saved test\r\n' >"$ROOT/home/pat/.local/share/temprix/DATA/PAT.TST"

"${dpkg[@]}" -i "$deb" >"$ROOT/dpkg.log" 2>&1 || { cat "$ROOT/dpkg.log"; echo "FAIL: dpkg -i"; exit 1; }
for f in usr/bin/temprix usr/bin/docpage usr/bin/temprix-setup usr/bin/temprix-form \
         usr/bin/temprix-export usr/share/temprix/TEMPRIX.DAT usr/share/man/man1/temprix.1.gz \
         usr/share/applications/temprix.desktop usr/share/icons/hicolor/128x128/apps/temprix.png \
         usr/share/doc/temprix/copyright; do
  [ -e "$ROOT/$f" ] || { echo "FAIL: dpkg -i did not install /$f"; exit 1; }
done
"$ROOT/usr/bin/temprix" --version | grep -q '^temprix (TEMPRIX)' || { echo "FAIL: installed temprix"; exit 1; }
# The programs installed under new names say those names.
"$ROOT/usr/bin/temprix-setup" --version | grep -q '^temprix-setup (TEMPRIX)' ||
  { echo "FAIL: installed temprix-setup names itself otherwise"; exit 1; }
"$ROOT/usr/bin/temprix-form" --help | grep -q '^Usage: temprix-form ' ||
  { echo "FAIL: installed temprix-form names itself otherwise"; exit 1; }
echo "PASS: dpkg -i installed the programs, data, man pages, desktop entry and icons"

"${dpkg[@]}" -r temprix >"$ROOT/dpkg.log" 2>&1 || { cat "$ROOT/dpkg.log"; echo "FAIL: dpkg -r"; exit 1; }
left=$(cd "$ROOT" && find usr -type f -o -type l 2>/dev/null || true)
[ -z "$left" ] || { echo "FAIL: dpkg -r left: $left"; exit 1; }
[ "$(cat "$ROOT/home/pat/.local/share/temprix/DATA/PAT.TST")" = $'a saved test\r' ] || {
  echo "FAIL: dpkg -r touched the user's program directory"; exit 1; }
dpkg-query --root="$ROOT" -W temprix >/dev/null 2>&1 && { echo "FAIL: still installed"; exit 1; }
echo "PASS: dpkg -r removed it all and left the user's tests"
