#!/usr/bin/env bash
# The installer end to end: distribution disks made from the package, the real install run
# in tmux at 80x25 with drive C: mapped to a temporary folder.
#   TEMPRIX_PACKAGE  the ready program directory (build/package); mkdisks is in ../bin.
#   TEMPRIX_SOURCE   the source tree, whose data/ the disks take their data files from.
set -euo pipefail

PACKAGE=${TEMPRIX_PACKAGE:?TEMPRIX_PACKAGE must name the program directory}
MKDISKS=${TEMPRIX_MKDISKS:-$PACKAGE/../bin/mkdisks}
for f in "$PACKAGE/install" "$PACKAGE/12m" "$PACKAGE/temprix" "$MKDISKS"; do
  [ -x "$f" ] || { echo "missing $f (build the package first)"; exit 1; }
done

source "$(dirname "$0")/lib/tmux.bash"
workspace install
export HOME=$WORK/home TEMPRIX_DRIVE_C=$WORK/c TEMPRIX_SOUND=off
unset TEMPRIX_NEXT_DISK
mkdir -p "$HOME" "$TEMPRIX_DRIVE_C"

# Answers every next-disk prompt until the closing screen; counts the disks.
at_the_end() { shows "Press Any Key To Exit To DOS"; }
at_a_prompt_or_the_end() { at_the_end || shows "Please Enter The Next Disk and Press Any Key!"; }
through_the_disks() {
  local prompts=0
  while wait_until 60 at_a_prompt_or_the_end; do
    if at_the_end; then
      echo "$prompts"
      return 0
    fi
    prompts=$((prompts + 1))
    keys x
    # Until the next disk's first copy message replaces the prompt.
    wait_gone "Please Enter The Next Disk" 5
  done
  fail "the installation did not reach its closing screen"
}

# The installed file whatever the case of its name.
installed() { find "$1" -maxdepth 1 -iname "$2" -print -quit; }

same_as_package() {
  local target=$1 src name
  for src in "$SOURCE"/*; do
    name=$(basename "$src")
    [ -f "$src" ] || continue
    case $name in install | 12m) continue ;; esac
    case $name in *.*) ;; *) name=$name.exe ;; esac
    local got
    got=$(installed "$target" "$name")
    [ -n "$got" ] || fail "$name was not installed"
    # An update keeps the configuration it finds.
    [ "${2:-}" = keep-cfg ] && [[ ${name^^} == TEMPRIX.CFG ]] && continue
    cmp -s "$src" "$got" || fail "$got differs from $src"
  done
  [ -d "$(installed "$target" DATA)" ] || fail "no DATA folder in $target"
}

# --- the disks: made as `make disks` makes them, from a copy of the package whose programs
# are stripped of their debugging information; several, so that the disk change is part of
# every run
SOURCE=$WORK/disk-source
DATA_SOURCE=${TEMPRIX_SOURCE:+$TEMPRIX_SOURCE/data}
DATA_SOURCE=${DATA_SOURCE:-$PACKAGE}
mkdir -p "$SOURCE/DATA"
for p in temprix docpage setup install 12m; do
  cp "$PACKAGE/$p" "$SOURCE/" && strip "$SOURCE/$p" || fail "cannot strip $p"
done
cp "$DATA_SOURCE"/*.DAT "$DATA_SOURCE"/*.DOC "$DATA_SOURCE/TEMPRIX.CFG" "$SOURCE/"
DISKS=$WORK/disks
"$MKDISKS" "$SOURCE" "$DISKS" --capacity=$(($(stat -c %s "$SOURCE/install") + 8192)) \
  >"$WORK/mkdisks.log" 2>&1 || { cat "$WORK/mkdisks.log"; fail "mkdisks failed"; }
DISK_COUNT=$(find "$DISKS" -mindepth 1 -maxdepth 1 -name 'disk[0-9]*' -type d | wc -l)
[ "$DISK_COUNT" -ge 2 ] || fail "expected several disks, got $DISK_COUNT"
[ -f "$DISKS/disk1/disk.###" ] || fail "no marker on disk1"
[ -f "$DISKS/disk$DISK_COUNT/12m.\$\$_" ] || fail "no expander on the last disk"
[ ! -e "$DISKS/disk$DISK_COUNT/disk.###" ] || fail "a marker on the last disk"
TARGET=$TEMPRIX_DRIVE_C/TEMPRIX

# --- Esc as the first key: exit 0, a cleared screen, nothing written
start "$DISKS/disk1" ./install
wait_for "Press Any Key When You Are Ready To Proceed With Install."
keys x
wait_for "Current Path >>>>   C:\\TEMPRIX\\"
keys Escape
[ "$(wait_exit)" = 0 ] || fail "Esc did not end with status 0"
screen | grep -qF "Installation Program For" && fail "the screen was not cleared"
[ -z "$(ls -A "$TEMPRIX_DRIVE_C")" ] || fail "Esc left files behind"

# --- invalid paths, then Backspace and Enter restoring the default
start "$DISKS/disk1" ./install
wait_for "Press Any Key When You Are Ready To Proceed With Install."
keys x
wait_for "Current Path >>>>   C:\\TEMPRIX\\"
for bad in '1:\X' 'C\X' 'C:\X:Y'; do
  raw "$bad"
  keys Enter
  wait_for "This Is NOT A Valid Path - Please Re-Type!"
  screen | grep -qF "Current Path >>>>   C:" && fail "$bad was taken"
  # Enter on the emptied path brings back the default and the prompt's own status line.
  keys Enter
  wait_for "Current Path >>>>   C:\\TEMPRIX\\"
  screen | grep -qF "This Is NOT A Valid Path" && fail "the message stayed after $bad"
done
keys BSpace
wait_gone "Current Path >>>>   C:\\TEMPRIX\\"
keys Enter
wait_for "Current Path >>>>   C:\\TEMPRIX\\"
keys Escape
[ "$(wait_exit)" = 0 ] || fail "Esc did not end with status 0"
[ -z "$(ls -A "$TEMPRIX_DRIVE_C")" ] || fail "the path dialogue left files behind"

# --- a new installation over several disks
start "$DISKS/disk1" ./install
wait_for "Press Any Key When You Are Ready To Proceed With Install."
keys x
wait_for "Current Path >>>>   C:\\TEMPRIX\\"
wait_for "If you wish to use the path shown below"
keys Enter
wait_for "Now Creating Directory:  C:\\TEMPRIX"
prompts=$(through_the_disks)
[ "$prompts" -eq $((DISK_COUNT - 1)) ] || fail "$prompts disk prompts for $DISK_COUNT disks"
screen | grep -qF "Your new version of TEMPRIX is now installed and ready for use." ||
  fail "no closing screen"
keys x
wait_for "Type  TEMPRIX  and press Enter to start the program"
[ "$(wait_exit)" = 0 ] || fail "install did not end with status 0"
same_as_package "$TARGET"
[ -x "$(installed "$TARGET" TEMPRIX.EXE)" ] || fail "TEMPRIX.EXE is not executable"
[ -x "$(installed "$TARGET" README.BAT)" ] || fail "README.BAT is not executable"
[ ! -e "$DISKS/disk$DISK_COUNT/12m.COM" ] || fail "the expander kept its working name"

# --- TEMPRIX runs from the installed folder
start "$TARGET" "./$(basename "$(installed "$TARGET" TEMPRIX.EXE)")"
started_or_not() {
  shows "(E)xit Program" || shows "ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY" || status_written
}
wait_until 10 started_or_not || fail "TEMPRIX did not start in $TARGET"
shows "ALL PROGRAM FILES MUST BE IN THE CURRENT DIRECTORY" &&
  fail "TEMPRIX does not find its files in $TARGET"
status_written && fail "TEMPRIX ended at once with status $(cat "$WORK/status")"
wait_for "(E)xit Program" 1

# --- README shows the instruction file with DOCPAGE
if [ -f "$SOURCE/TEMPRIX.DOC" ]; then
  first=$(grep -m1 -E '[[:alnum:]]{4}' "$SOURCE/TEMPRIX.DOC" | tr -d '\r' | sed 's/^ *//' | cut -c1-30)
  start "$TARGET" ./README.bat
  wait_for "$first" 5
fi

# --- an update over it keeps the configuration and creates nothing
printf 'DATA\\\r\n2\r\n' >"$(installed "$TARGET" TEMPRIX.CFG)"
start "$DISKS/disk1" ./install
wait_for "Press Any Key When You Are Ready To Proceed With Install."
keys x
wait_for "It has been detected that an earlier version of TEMPRIX is installed"
keys Enter
# Every step's "Now ..." line is gathered as it passes; each disk prompt is answered.
seen=""
update_done() {
  local s
  s=$(screen)
  seen+=$(grep -F "Now " <<<"$s" || true)
  grep -qF "Press Any Key To Exit To DOS" <<<"$s" && return 0
  grep -qF "Please Enter The Next Disk" <<<"$s" && { keys x; wait_gone "Please Enter The Next Disk"; }
  return 1
}
wait_until 60 update_done || fail "the update did not reach its closing screen"
grep -qF "Creating Directory" <<<"$seen" && fail "an update created directories"
grep -qF ".CFG" <<<"$seen" && fail "an update copied the configuration"
keys x
[ "$(wait_exit)" = 0 ] || fail "the update did not end with status 0"
[ "$(cat "$(installed "$TARGET" TEMPRIX.CFG)")" = "$(printf 'DATA\\\r\n2\r\n')" ] ||
  fail "the update replaced TEMPRIX.CFG"
same_as_package "$TARGET" keep-cfg

echo "install e2e: all passed ($DISK_COUNT disks)"
