#!/usr/bin/env bash
# Runs a node script against a temprix-web of its own on a free loopback port, in a copy of
# the ready program directory: with_server.sh SCRIPT [--browser] [SERVER ARGUMENTS...].
# The server (and with --browser a headless Chromium, for the DevTools protocol) is started
# here, so that no process with threads ever forks; the script gets TEMPRIX_WEB_URL,
# TEMPRIX_WEB_PID, TEMPRIX_WEB_ROOT (and TEMPRIX_BROWSER_WS). Everything started is
# stopped at the end, whatever happens.
set -euo pipefail

SOURCE=${TEMPRIX_SOURCE:-$(cd "$(dirname "$0")/../.." && pwd)}
PACKAGE=${TEMPRIX_PACKAGE:-$SOURCE/build/package}
export TEMPRIX_NODE_MODULES=${TEMPRIX_NODE_MODULES:-$(dirname "$PACKAGE")/web-npm/node_modules}
SCRIPT=$1; shift
BROWSER=no
if [ "${1:-}" = --browser ]; then BROWSER=yes; shift; fi
[ -x "$PACKAGE/temprix-web" ] || { echo "no $PACKAGE/temprix-web (run make build first)"; exit 1; }
[ -d "$TEMPRIX_NODE_MODULES" ] || { echo "no $TEMPRIX_NODE_MODULES (run make build first)"; exit 1; }

WORK=$(mktemp -d /tmp/temprix-web-test.XXXXXX)
SERVER_PID=
BROWSER_PID=
cleanup() {
  local status=$? server_status=0
  if [ -n "$BROWSER_PID" ]; then
    # Chromium's helpers are in its process group: they go with it, and its profile is
    # removed only once none is left writing there.
    kill -- -"$BROWSER_PID" 2>/dev/null || true
    wait "$BROWSER_PID" 2>/dev/null || true
    for ((i = 0; i < 100; i++)); do kill -0 -- -"$BROWSER_PID" 2>/dev/null || break; sleep 0.05; done
    kill -KILL -- -"$BROWSER_PID" 2>/dev/null || true
  fi
  if [ -n "$SERVER_PID" ]; then
    kill "$SERVER_PID" 2>/dev/null || true
    wait "$SERVER_PID" 2>/dev/null || server_status=$?
  fi
  # Stopped by SIGTERM, the server ends its sessions and exits 0.
  if [ "$status" -eq 0 ] && [ "$server_status" -ne 0 ]; then
    echo "FAIL: the server ended with status $server_status"
    cat "$WORK/server.err"
    status=1
  fi
  rm -rf "$WORK"
  exit "$status"
}
trap cleanup EXIT
# A test stopped from outside (a ctest timeout) still stops what it started.
trap 'exit 143' TERM INT HUP

cp -r "$PACKAGE" "$WORK/pkg"
rm -rf "$WORK/pkg/DATA" "$WORK/pkg/PRIVATE" && mkdir "$WORK/pkg/DATA"
"$WORK/pkg/temprix-web" --listen 127.0.0.1:0 --root "$WORK/pkg" "$@" >"$WORK/url" 2>"$WORK/server.err" &
SERVER_PID=$!
# The start-up waits poll every 50 ms; their limits (a minute) only bound a hang, since a
# busy machine can hold a start back for seconds.
for ((i = 0; i < 1200; i++)); do
  [ -s "$WORK/url" ] && break
  kill -0 "$SERVER_PID" 2>/dev/null || { cat "$WORK/server.err"; echo "the server did not start"; exit 1; }
  sleep 0.05
done
[ -s "$WORK/url" ] || { echo "the server printed no URL"; exit 1; }
export TEMPRIX_WEB_URL=$(head -1 "$WORK/url")
export TEMPRIX_WEB_PID=$SERVER_PID
export TEMPRIX_WEB_ROOT=$WORK/pkg
export TEMPRIX_WEB_STDERR=$WORK/server.err
# Every line the server printed at start (the takers' URL, then any other).
export TEMPRIX_WEB_URLS=$WORK/url
# What a test needs made before its script runs (files in the root), by a script of its own.
if [ -n "${TEMPRIX_WEB_BEFORE:-}" ]; then bash "$TEMPRIX_WEB_BEFORE"; fi

if [ "$BROWSER" = yes ]; then
  CHROMIUM=$(command -v chromium || true)
  [ -n "$CHROMIUM" ] || { echo "no chromium (make test installs it)"; exit 1; }
  SANDBOX=()
  [ "$(id -u)" -eq 0 ] && SANDBOX=(--no-sandbox)
  mkdir "$WORK/profile"
  setsid "$CHROMIUM" --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking \
    --disable-component-update --disable-sync --disable-default-apps --mute-audio \
    --autoplay-policy=no-user-gesture-required "${SANDBOX[@]}" \
    --user-data-dir="$WORK/profile" --remote-debugging-address=127.0.0.1 --remote-debugging-port=0 \
    --window-size=1024,768 about:blank >"$WORK/browser.log" 2>&1 &
  BROWSER_PID=$!
  for ((i = 0; i < 1200; i++)); do
    [ -s "$WORK/profile/DevToolsActivePort" ] && break
    kill -0 "$BROWSER_PID" 2>/dev/null || { tail -20 "$WORK/browser.log"; echo "chromium did not start"; exit 1; }
    sleep 0.05
  done
  [ -s "$WORK/profile/DevToolsActivePort" ] || { echo "chromium opened no DevTools port"; exit 1; }
  { read -r PORT; read -r WSPATH || true; } <"$WORK/profile/DevToolsActivePort"
  export TEMPRIX_BROWSER_WS="ws://127.0.0.1:$PORT$WSPATH"
  export TEMPRIX_SCREENSHOT_DIR=${TEMPRIX_SCREENSHOT_DIR:-$(dirname "$PACKAGE")/web-screenshots}
  mkdir -p "$TEMPRIX_SCREENSHOT_DIR"
fi

node "$SCRIPT"
