#!/usr/bin/env bash
# Starts the real program as a user would: it makes a picture of a GB18030 document in a
# Chinese folder with a space through Load File and BEGIN, then ends three ways: with QUIT,
# with the window manager's close request, and with QUIT while a job is deep in a large
# document. Each time it must end at once with status 0, print nothing and leave no
# half-written picture.
set -u
# The program, after the command that runs it if any (an emulator).
program=("$@")
: "${DISPLAY:?the program needs an X display}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start() {
  (cd "$work" && exec "${program[@]}" >"$work/out" 2>&1) &
  pid=$!
  window=$(window_named '^Talvenor  --by Merrowick$' 20)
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

# press, choose_document: the window driven as a user would.
# shellcheck source=tests/window/drive_window.sh
source "$(dirname "$0")/drive_window.sh"

# The picture of a document whose folder and name are Chinese, with a space, in GB18030.
mkdir -p "$work/文件 夹"
printf '春天来了，花园里的花都开了。春天的花园很美，花园里有很多花。\n' |
  iconv -f UTF-8 -t GB18030 >"$work/文件 夹/春天.txt"
start
choose_document "$work/文件 夹/春天.txt"
press 220  # BEGIN
picture="$work/春天_词云.jpg"
for _ in $(seq 600); do
  [ -s "$picture" ] && ! ls -A "$work" | grep -q '\.tmp$' && break
  sleep 0.1
done
[ -s "$picture" ] || { echo "BEGIN made no picture"; ls -A "$work"; kill "$pid"; exit 1; }
size=$(identify -format '%m %wx%h' "$picture")
[ "$size" = "JPEG 600x700" ] || { echo "the picture is $size, not a 600x700 JPEG"; kill "$pid"; exit 1; }
echo "BEGIN: $(basename "$picture") is a 600x700 JPEG"
press 480  # QUIT
finish "QUIT after a picture"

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
choose_document "$work/large.txt"
press 220  # BEGIN
sleep 0.05
press 480  # QUIT
finish "QUIT during a job"
