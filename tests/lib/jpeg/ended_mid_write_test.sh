#!/usr/bin/env bash
# A writer asked to end from outside while its temporary is on the disk (SIGTERM, SIGINT,
# SIGHUP) removes the temporary, writes no picture and ends as the signal ends a process.
# A signal the writer was started ignoring (as under nohup) stays ignored.
set -u
writer=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# start [ignored-signal]: runs the writer into $work and waits until its temporary is written.
start() {
  rm -f "$work/out"
  if [ $# -gt 0 ]; then
    (trap '' "$1" && exec "$writer" "$work/cloud.jpg" >"$work/out") &
  else
    # A shell's background job, or a suite started from one, starts with SIGINT ignored.
    env --default-signal=TERM,INT,HUP "$writer" "$work/cloud.jpg" >"$work/out" &
  fi
  pid=$!
  for _ in $(seq 200); do
    grep -q written "$work/out" 2>/dev/null && break
    sleep 0.05
  done
  grep -q written "$work/out" || { echo "the writer did not reach its temporary"; exit 1; }
  ls -A "$work" | grep -q '\.tmp$' || { echo "no temporary while writing"; exit 1; }
}

# ends SIGNAL STATUS: sends SIGNAL and expects the writer gone with STATUS and nothing left.
ends() {
  kill -s "$1" "$pid"
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  if kill -0 "$pid" 2>/dev/null; then echo "$1: still running"; kill -9 "$pid"; exit 1; fi
  wait "$pid"
  local status=$?
  [ "$status" -eq "$2" ] || { echo "$1: status $status, not $2"; exit 1; }
  local left
  left=$(ls -A "$work" | grep -v '^out$')
  [ -z "$left" ] || { echo "$1: left $left"; exit 1; }
  echo "$1: ended with status $status, nothing left"
}

for signal in TERM INT HUP; do
  start
  ends "$signal" $((128 + $(kill -l "$signal")))
done

start HUP
kill -s HUP "$pid"
sleep 0.3
kill -0 "$pid" 2>/dev/null || { echo "an ignored SIGHUP ended the writer"; exit 1; }
ends TERM 143
