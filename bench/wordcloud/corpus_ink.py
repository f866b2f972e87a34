#!/usr/bin/env python3
"""Ink and words placed on the pictures of the corpus texts, optionally beside an older build.

    bench/wordcloud/corpus_ink.py BUILD/tools/talvenor-render [--before OLD/talvenor-render]
                                  [TEXT...]

Renders each UTF-8 text (the corpus samples of tests/data/corpus and bench/words/corpus unless
given) with talvenor-render and prints the share of the picture in ink, the words placed and the
layout stage's time. Ink is the share of pixels more than 32 levels, in some channel, from the
canvas colour. The JPEG is read through ImageMagick's convert (installed by scripts/setup test).
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CORPORA = [ROOT / "tests" / "data" / "corpus", ROOT / "bench" / "words" / "corpus"]
BACKGROUND = (13, 17, 38)  # the canvas colour of lib/wordcloud/palette.hpp
THRESHOLD = 32


def read_ppm(path):
    """The pixels of a picture as (width, height, RGB bytes)."""
    data = subprocess.run(["convert", str(path), "-depth", "8", "ppm:-"], capture_output=True,
                          check=True).stdout
    # ImageMagick writes the header as four lines: P6, the size, the largest value, the pixels.
    _, size, _, pixels = data.split(b"\n", 3)
    width, height = (int(n) for n in size.split())
    return width, height, pixels


def ink_share(path):
    width, height, rgb = read_ppm(path)
    inked = 0
    for i in range(0, width * height * 3, 3):
        if any(abs(rgb[i + c] - BACKGROUND[c]) > THRESHOLD for c in range(3)):
            inked += 1
    return inked / (width * height)


def render(program, text, folder):
    """(ink %, words placed, layout ms) of one picture."""
    picture = Path(folder) / "picture.jpg"
    run = subprocess.run([program, str(text), str(picture)], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{program} {text}: {run.stderr.strip()}")
    report = json.loads(run.stdout)
    return 100 * ink_share(picture), len(report["words"]), report["ms"]["layout"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    parser.add_argument("--before")
    parser.add_argument("texts", nargs="*", type=Path)
    arguments = parser.parse_args()
    texts = arguments.texts or sorted(p for folder in CORPORA for p in folder.glob("*.txt"))
    programs = [arguments.program] + ([arguments.before] if arguments.before else [])
    header = f"{'text':<30}{'ink %':>8}{'words':>7}{'layout ms':>11}"
    print(header + (f"{'ink before':>12}{'words':>7}{'layout ms':>11}" if arguments.before else ""))
    totals = [0.0] * len(programs)
    with tempfile.TemporaryDirectory() as folder:
        for text in texts:
            line = f"{text.name:<30}"
            for i, program in enumerate(programs):
                ink, placed, layout_ms = render(program, text, folder)
                totals[i] += ink
                width = 8 if i == 0 else 12
                line += f"{ink:>{width}.2f}{placed:>7}{layout_ms:>11.1f}"
            print(line)
    print(f"{'mean ink':<30}" + "".join(f"{t / len(texts):>8.2f}{'':>18}" for t in totals))


if __name__ == "__main__":
    main()
