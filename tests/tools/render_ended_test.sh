#!/usr/bin/env bash
# talvenor-render asked to end from outside (SIGTERM, SIGINT, SIGHUP) while its picture's
# temporary is on the disk removes the temporary and ends as the signal ends a process.
# The preloaded library holds the temporary's sync for up to ten seconds, when the signal is sent.
set -u
render=$1 slow_sync=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'harbour lantern meadow river harbour lantern\n' >"$work/document.txt"
# A sanitizer's runtime would otherwise insist on being loaded first.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

temporaries() { find "$work" -maxdepth 1 -name '.talvenor-*.tmp'; }

for signal in TERM INT HUP; do
  rm -f "$work/err"
  # The program heeds no signal it was started ignoring, and a shell's background job, or a
  # suite started from one, starts with SIGINT ignored: the three are set back to their default.
  (cd "$work" && LD_PRELOAD=$slow_sync exec env --default-signal=TERM,INT,HUP "$render" \
    document.txt >/dev/null 2>"$work/err") &
  pid=$!
  for _ in $(seq 600); do
    grep -q syncing "$work/err" 2>/dev/null && break
    sleep 0.05
  done
  grep -q syncing "$work/err" || { echo "$signal: no picture was synced"; cat "$work/err"; kill -9 "$pid"; exit 1; }
  [ -n "$(temporaries)" ] || { echo "$signal: no temporary while writing"; kill -9 "$pid"; exit 1; }
  kill -s "$signal" "$pid"
  wait "$pid"
  status=$?
  [ "$status" -eq $((128 + $(kill -l "$signal"))) ] || { echo "$signal: status $status"; cat "$work/err"; exit 1; }
  left=$(temporaries)
  [ -z "$left" ] || { echo "$signal: left $left"; exit 1; }
  echo "$signal: ended with status $status, no temporary left"
done
