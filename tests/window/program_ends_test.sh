#!/usr/bin/env bash
# Starts the real program and ends it three times: with QUIT, with the window manager's
# close request, and with QUIT while a job is deep in a large document. Each time it must
# end at once with status 0, print nothing and leave no half-written picture.
set -u
# The program, after the command that runs it if any (an emulator).
program=("$@")
: "${DISPLAY:?the program needs an X display}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start() {
  (cd "$work" && exec "${program[@]}" >"$work/out" 2>&1) &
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
  if ls -A "$work" | grep -q '\.tmp$'; then echo "$how: left a temporary file"; ls -A "$work"; exit 1; fi
  echo "$how: ended with status 0"
}

# Clicks a button of the control band; x is the middle of the button.
press() { xdotool mousemove --window "$window" "$1" 28 click 1; }

start
press 480  # QUIT
finish QUIT

start
# The window manager's close request; without an X helper, destroy the window from outside.
if [ -n "${TALVENOR_SEND_CLOSE_REQUEST:-}" ]; then
  "$TALVENOR_SEND_CLOSE_REQUEST" "$window"
else
  xdotool windowclose "$window" 2>/dev/null || xdotool windowkill "$window"
fi
finish close

# A document large enough that the job is still at work when QUIT comes.
awk 'BEGIN { for (i = 0; i < 400000; i++) print "harbour lantern meadow river mountain cloud" i % 5000 }' \
  >"$work/large.txt"
start
press 100  # Load File
dialog=$(timeout 10 xdotool search --sync --onlyvisible --name '^Please choose file$' | head -n 1)
[ -n "$dialog" ] || { echo "the file dialog did not appear"; kill "$pid"; exit 1; }
xdotool windowfocus --sync "$dialog"
document="$work/large.txt"
# Under Wine the dialog wants a Windows path: the host's files are on drive Z:.
case "${program[0]}" in *wine-run) document="Z:${document//\//\\}" ;; esac
xdotool type --delay 2 "$document"
xdotool key Return
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^Please choose file$' >/dev/null || break
  sleep 0.05
done
press 220  # BEGIN
sleep 0.05
press 480  # QUIT
finish "QUIT during a job"
