#!/usr/bin/env bash
# Memory and time of whole runs on long DOCX documents, on every core and on one, beside a
# build before, and whether the two builds read the same text from them.
#
#   bench/documents/large_docx.sh BUILD/tools/talvenor-render [BEFORE/tools/talvenor-render] [MEGABYTES]
#
# Writes, with BUILD/bench/documents/make_large_documents, a chat export whose DOCX main part
# is MEGABYTES megabytes of XML (400 unless given), the same size of a few messages repeated
# (a file of a few megabytes), one paragraph of 100 MB without a blank and a 2 GiB run of one
# letter; renders each under /usr/bin/time -v with each build, once with every core and once
# bound to one core (taskset), and prints peak RSS, wall time and processor time (user and
# system, all threads) and how the run ended: the picture's checksum, the same for every run
# of a document when the builds count the same words, or the sentence that refused it.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 3 ]]; then
  echo "usage: $0 PATH/TO/talvenor-render [PATH/TO/BEFORE/talvenor-render] [MEGABYTES]" >&2
  exit 2
fi
render=$(realpath "$1")
before=""
if [[ $# -ge 2 && ! $2 =~ ^[0-9]+$ ]]; then
  before=$(realpath "$2")
  shift
fi
megabytes=${2:-400}
build=$(dirname "$(dirname "$render")")
maker=$build/bench/documents/make_large_documents
# shellcheck source=bench/scale/measured_run.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scale/measured_run.sh"
require_run_tools "$maker" bench/documents

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints "PEAK_MIB SECONDS CPU_SECONDS ENDING" of one render by $1 of $3 under the prefix $2.
measure() {
  local status=0 ending
  measured_run "$work" "$2" "$1" "$3" || status=$?
  if [[ $status == 0 ]]; then
    ending="picture $(md5sum "$work/out.jpg" | cut -c 1-12)"
  else
    ending=$(head -n 1 "$work/render.err")
  fi
  rm -f "$work/out.jpg"
  printf '%s  %s\n' "$(run_figures "$work")" "$ending"
}

echo "Writing documents of $megabytes MB into $work ..."
"$maker" "$work" "$megabytes"
builds=(after)
[[ -z $before ]] || builds=(before after)
printf '%-20s %-7s %-6s %10s %8s %8s  %s\n' document build cores "peak MiB" "wall s" "cpu s" ending
for document in chat repeated long_paragraph one_letter; do
  for which in "${builds[@]}"; do
    tool=$render
    [[ $which == after ]] || tool=$before
    for cores in "$(nproc)" 1; do
      prefix=""
      [[ $cores == "$(nproc)" ]] || prefix="taskset -c 0"
      printf '%-20s %-7s %-6s %s\n' "$document.docx" "$which" "$cores" \
        "$(measure "$tool" "$prefix" "$work/$document.docx")"
    done
  done
done
