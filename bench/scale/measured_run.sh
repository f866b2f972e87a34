# shellcheck shell=bash
# Sourced by the benchmarks that time whole runs under /usr/bin/time.

# require_run_tools MAKER TARGETS: ends the script unless the document maker MAKER is built
# (TARGETS names the bench targets that build it) and /usr/bin/time and taskset are installed.
require_run_tools() {
  if [[ ! -x $1 ]]; then
    echo "$1 is missing: build the $2 targets first" >&2
    exit 1
  fi
  local tool
  for tool in /usr/bin/time taskset; do
    if ! command -v "$tool" >/dev/null; then
      echo "$tool is missing (Debian packages 'time' and 'util-linux')" >&2
      exit 1
    fi
  done
}

# measured_run WORK PREFIX RENDER DOCUMENT: renders DOCUMENT with RENDER into WORK/out.jpg
# under /usr/bin/time -v, itself run under the command prefix PREFIX (words, or empty, such as
# "taskset -c 0"), with the time in WORK/time.log and the program's errors in
# WORK/render.err; returns the render's status.
measured_run() {
  # shellcheck disable=SC2086  # the prefix is words on purpose
  $2 /usr/bin/time -v -o "$1/time.log" "$3" "$4" "$1/out.jpg" >/dev/null 2>"$1/render.err"
}

# run_figures WORK: prints "PEAK_MIB SECONDS CPU_SECONDS" (peak RSS, wall time, user and
# system time of all threads) of the run WORK/time.log describes.
run_figures() {
  awk -F': ' '
    /Maximum resident set size/ { peak = $2 / 1024 }
    /Elapsed \(wall clock\)/ { n = split($2, p, ":"); t = 0; for (i = 1; i <= n; i++) t = t * 60 + p[i] }
    /(User|System) time \(seconds\)/ { cpu += $2 }
    END { printf "%10.1f %8.2f %8.2f", peak, t, cpu }' "$1/time.log"
}
