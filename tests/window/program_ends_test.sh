#!/usr/bin/env bash
# Starts the real program and ends it twice: with QUIT, and with the window manager's
# close request. Each time it must end at once with status 0 and print nothing.
set -u
program=$1
: "${DISPLAY:?the program needs an X display}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start() {
  (cd "$work" && exec "$program" >"$work/out" 2>&1) &
  pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Talvenor  --by Merrowick$' | head -n 1)
  [ -n "$window" ] || { echo "the window did not appear"; kill "$pid"; exit 1; }
}

finish() {
  local how=$1 status
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then echo "$how: still running"; kill -9 "$pid"; exit 1; fi
  wait "$pid"; status=$?
  [ "$status" -eq 0 ] || { echo "$how: status $status"; cat "$work/out"; exit 1; }
  [ ! -s "$work/out" ] || { echo "$how: printed:"; cat "$work/out"; exit 1; }
  echo "$how: ended with status 0"
}

start
# QUIT sits at x 420..546, y 12..46 of the window.
xdotool mousemove --window "$window" 480 28 click 1
finish QUIT

start
xdotool windowclose "$window" 2>/dev/null || xdotool windowkill "$window"
finish close
