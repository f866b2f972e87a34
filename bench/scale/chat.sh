#!/usr/bin/env bash
# Memory and time of whole runs on generated chat exports, on every core and on one.
#
#   bench/scale/chat.sh BUILD/tools/talvenor-render [MEGABYTES...]
#
# Writes a chat export of each size (400 and 1024 MB unless given) into a temporary folder with
# BUILD/bench/scale/make_chat_text, renders it under /usr/bin/time -v, once with every core and
# once bound to one core (taskset), and prints peak RSS, wall time and processor time (user and
# system, all threads) of each run. MAKE_CHAT_TEXT
# names another make_chat_text, for a build that has none.
set -euo pipefail

if [[ $# -lt 1 ]]; then
  echo "usage: $0 PATH/TO/talvenor-render [MEGABYTES...]" >&2
  exit 2
fi
render=$(realpath "$1")
shift
sizes=("$@")
[[ ${#sizes[@]} -gt 0 ]] || sizes=(400 1024)
maker=${MAKE_CHAT_TEXT:-$(dirname "$(dirname "$render")")/bench/scale/make_chat_text}
# shellcheck source=bench/scale/measured_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/measured_run.sh"
require_run_tools "$maker" bench/scale

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "PEAK_MIB SECONDS CPU_SECONDS STATUS" of one render of $2 run under the command prefix $1.
measure() {
  local status=0
  measured_run "$work" "$1" "$render" "$2" || status=$?
  rm -f "$work/out.jpg"
  printf '%s %7s\n' "$(run_figures "$work")" "$status"
}

printf '%-10s %-8s %10s %8s %8s %7s\n' "chat MB" cores "peak MiB" "wall s" "cpu s" status
for megabytes in "${sizes[@]}"; do
  text=$work/chat-$megabytes.txt
  "$maker" "$text" "$megabytes"
  printf '%-10s %-8s %s\n' "$megabytes" "$(nproc)" "$(measure "" "$text")"
  printf '%-10s %-8s %s\n' "$megabytes" 1 "$(measure "taskset -c 0" "$text")"
  rm -f "$text"
done
