#!/usr/bin/env python3
"""Times talvenor-render as a user pays it: each run a fresh process, cold for everything the
program builds per run.

    cmake --preset dev && cmake --build --preset dev --target talvenor-render make_corpus_documents
    bench/process/whole_runs.py build/dev/tools/talvenor-render [--before OTHER/talvenor-render]
                                [--runs N] [--documents FOLDER]

The documents are written by BUILD/bench/process/make_corpus_documents into a temporary
folder unless --documents names one that holds them. Every document, and `--help` (the same
binary and libraries doing no work: the start-up floor), is run N times after one warm-up
run; with --before the two programs take turns, run by run, so a drift of the machine's speed
touches both alike, and the ratio is taken pair by pair. Printed per document: the median wall
time, the median CPU time (user and system), the largest peak resident memory and the median
count of minor page faults (as /usr/bin/time reports them; on a virtual machine the first
touch of a page can cost ten microseconds), the median of each stage the program reports in its
JSON (so the stage times are those of cold runs), and with --before the median ratio of after
to before and whether both wrote the same JPEG bytes.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DOCUMENTS = ["en-small.txt", "en-large.txt", "zh.txt", "five-words.txt"]
FLOOR = "--help"
STAGES = ["read", "words", "layout", "draw", "write", "total"]
TIME = "/usr/bin/time"  # Debian's package 'time'


def run_once(program, document, folder):
    """One fresh process: (wall ms, cpu ms, peak KiB, stage ms or None, picture bytes, page
    faults)."""
    picture = folder / "out.jpg"
    # The peak memory comes from /usr/bin/time: a child forked by this script would count the
    # script's own memory among its peak, a small forking program's costs next to nothing.
    peak_file = folder / "peak"
    arguments = [TIME, "-f", "%M %R", "-o", str(peak_file), program]
    arguments += [FLOOR] if document == FLOOR else [document, str(picture)]
    picture.unlink(missing_ok=True)
    with open(folder / "stdout", "w+b") as output, open(folder / "stderr", "w+b") as errors:
        start = time.perf_counter_ns()
        child = subprocess.Popen(arguments, stdout=output, stderr=errors)
        _, status, usage = os.wait4(child.pid, 0)  # the child's own accounting
        wall = (time.perf_counter_ns() - start) / 1e6
        child.returncode = os.waitstatus_to_exitcode(status)
        if child.returncode != 0:
            errors.seek(0)
            sys.exit(f"{program} {document} failed: {errors.read().decode(errors='replace')}")
        output.seek(0)
        stages = None if document == FLOOR else json.loads(output.read())["ms"]
    data = picture.read_bytes() if picture.exists() else b""
    cpu = (usage.ru_utime + usage.ru_stime) * 1e3  # the program's, waited for by time
    peak, faults = (int(field) for field in peak_file.read_text().split()[-2:])
    return wall, cpu, peak, stages, data, faults


def measure(programs, document, runs, folder):
    results = {name: [] for name in programs}
    for round_number in range(runs + 1):
        for name, program in programs.items():
            result = run_once(program, document, folder)
            if round_number > 0:  # the first round warms the file cache
                results[name].append(result)
    return results


def median(values):
    return statistics.median(values) if values else float("nan")


def report_line(label, results):
    walls = [r[0] for r in results]
    cpus = [r[1] for r in results]
    peak = max(r[2] for r in results)
    line = f"  {label:<7} wall {median(walls):8.1f} ms (min {min(walls):7.1f})"
    line += f"  cpu {median(cpus):8.1f} ms  peak {peak / 1024:6.1f} MiB"
    line += f"  faults {median([r[5] for r in results]):6.0f}"
    if results[0][3] is not None:
        stages = "  ".join(
            f"{stage} {median([r[3][stage] for r in results]):.1f}" for stage in STAGES
        )
        line += f"\n          stages (ms, median of cold runs): {stages}"
    print(line)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("render", type=Path)
    parser.add_argument("--before", type=Path)
    parser.add_argument("--runs", type=int, default=11)
    parser.add_argument("--documents", type=Path)
    options = parser.parse_args()
    if not os.access(TIME, os.X_OK):
        sys.exit(f"{TIME} is missing: install the Debian package 'time'")

    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        folder = options.documents
        if folder is None:
            folder = scratch / "documents"
            maker = options.render.resolve().parent.parent / "bench/process/make_corpus_documents"
            subprocess.run([str(maker), str(folder)], check=True)
        programs = {"after": str(options.render.resolve())}
        if options.before:
            programs["before"] = str(options.before.resolve())
        floor_median = None
        for document in [FLOOR] + DOCUMENTS:
            path = document if document == FLOOR else str(folder / document)
            size = "" if document == FLOOR else f" ({Path(path).stat().st_size / 1024:.0f} KiB)"
            print(f"{document}{size}, {options.runs} runs each:")
            results = measure(programs, path, options.runs, scratch)
            for name, rows in results.items():
                report_line(name, rows)
            walls = {name: [r[0] for r in rows] for name, rows in results.items()}
            if "before" in results:
                ratios = [a / b for a, b in zip(walls["after"], walls["before"])]
                same = all(a[4] == b[4] for a, b in zip(results["after"], results["before"]))
                print(f"  after/before wall, median of pairs: {median(ratios):.3f}"
                      + ("" if document == FLOOR else f"; same JPEG bytes: {same}"))
            if document == FLOOR:
                floor_median = median(walls["after"])
            elif document == "five-words.txt":
                print(f"  five words / start-up floor (after): "
                      f"{median(walls['after']) / floor_median:.2f}x")


if __name__ == "__main__":
    main()
