#!/usr/bin/env bash
# A Windows writer told that the session ends while its temporary is on the disk removes the
# temporary and leaves no picture. Usage: session_end_test.sh WRITER SENDER [EMULATOR...]
set -u
writer=$1 sender=$2
shift 2
emulator=("$@")
work=$(mktemp -d)
cd "$work" || exit 1
"${emulator[@]}" "$writer" cloud.jpg >out &
pid=$!
trap 'kill -9 "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$work"' EXIT

for _ in $(seq 600); do
  grep -q written out 2>/dev/null && break
  sleep 0.05
done
grep -q written out || { echo "the writer did not reach its temporary"; exit 1; }
ls -A | grep -q '\.tmp$' || { echo "no temporary while writing"; exit 1; }

"${emulator[@]}" "$sender" || { echo "the writer's session watcher was not found"; exit 1; }
left=$(ls -A | grep -v '^out$')
[ -z "$left" ] || { echo "at the session's end the writer left $left"; exit 1; }
echo "at the session's end the writer removed its temporary and left no picture"
