#!/usr/bin/env bash
# Memory and time of whole runs at scale, and how soon a stop is met.
#
#   bench/scale/run.sh BUILD/tools/talvenor-render [MEGABYTES]
#
# Builds nothing: the programs of bench/scale are taken from the same build folder as the
# tool (BUILD/bench/scale). Writes a plain text and a DOCX main part of MEGABYTES megabytes
# (100 unless given) into a temporary folder, renders each under /usr/bin/time -v, and prints
# peak RSS, wall time and peak RSS beyond a tiny document's run; then the stop latencies, and
# the peak RSS of every hostile document's refusal.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 PATH/TO/talvenor-render [MEGABYTES]" >&2
  exit 2
fi
render=$(realpath "$1")
megabytes=${2:-100}
build=$(dirname "$(dirname "$render")")
programs=$build/bench/scale
for program in make_scale_documents stop_latency; do
  if [[ ! -x $programs/$program ]]; then
    echo "$programs/$program is missing: build the bench/scale targets first" >&2
    exit 1
  fi
done
if [[ ! -x /usr/bin/time ]]; then
  echo "/usr/bin/time is missing: install the Debian package 'time'" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Prints "PEAK_KIB SECONDS STATUS" of one render of $1.
measure() {
  local status=0
  /usr/bin/time -v -o time.log "$render" "$1" out.jpg >/dev/null 2>render.err || status=$?
  rm -f out.jpg
  local peak wall
  peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' time.log)
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' time.log)
  # m:ss.cc or h:mm:ss to seconds
  wall=$(awk -v t="$wall" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; print s }')
  echo "$peak $wall $status"
}

echo "Writing documents of $megabytes MB into $work ..."
"$programs/make_scale_documents" "$work" "$megabytes"
docx_xml_bytes=$(unzip -l large.docx word/document.xml 2>/dev/null | awk '$4 == "word/document.xml" {print $1}' || true)

printf '\n%-12s %12s %12s %10s %16s %14s %7s\n' document "input MB" "peak MiB" "wall s" "beyond base MiB" "x text size" status
for document in large.txt distinct.txt large.docx; do
  kind=${document##*.}
  read -r base_peak _ _ < <(measure "tiny.$kind")
  read -r peak wall status < <(measure "$document")
  input=$(stat -c %s "$document")
  [[ $kind == docx && -n $docx_xml_bytes ]] && input=$docx_xml_bytes
  awk -v k="$document" -v in_b="$input" -v p="$peak" -v b="$base_peak" -v w="$wall" -v s="$status" 'BEGIN {
    beyond = (p - b) / 1024; printf "%-12s %12.1f %12.1f %10.2f %16.1f %14.2f %7s\n",
      k, in_b / 1048576, p / 1024, w, beyond, (p - b) * 1024 / in_b, s }'
  [[ $status == 0 ]] || sed 's/^/  stderr: /' render.err
  echo "  (base: tiny.$kind peaks at $((base_peak / 1024)) MiB)"
done

echo
echo "Stop latency (the stop flag set after each delay):"
"$programs/stop_latency" large.txt distinct.txt large.docx

if [[ -x $programs/make_hostile_files ]]; then
  echo
  echo "Hostile documents (peak RSS of the refusing run):"
  printf '%-36s %10s %8s %7s\n' document "peak MiB" "wall s" status
  mkdir hostile
  "$programs/make_hostile_files" hostile >hostile.list
  while IFS=$'\t' read -r path message; do
    read -r peak wall status < <(measure "$path")
    said=$(cat render.err)
    verdict=""
    [[ $said == "$message" ]] || verdict="  unexpected: $said"
    printf '%-36s %10.1f %8.2f %7s%s\n' "$(basename "$path")" "$(awk -v p="$peak" 'BEGIN {print p / 1024}')" "$wall" "$status" "$verdict"
  done <hostile.list
fi
