#!/usr/bin/env python3
"""Checks from talvenor-render's JSON that every word of a cloud reads as itself.

    bench/wordcloud/reading_rules.py REPORT.json...
    bench/wordcloud/reading_rules.py --render BUILD/tools/talvenor-render TEXT...

Reads the JSON reports (or renders each text, then also measuring the picture's ink) and lists
every pair of words that breaks a rule, measured between their ink boxes:
  line       two words set in one direction, end to end along it (overlapping across by more
             than half of the smaller), of sizes within 1.6x: 0.5 em of the smaller between two
             Chinese or Japanese words, 0.25 em between any others;
  cell       a character of an upright column level with a horizontal word or a character of
             another column beside it (overlapping by more than half of the smaller): 0.5 em;
  column end an upright column and a word below or above it (overlapping across by more than
             half of the narrower): 0.5 em;
  contrast   each word's colour against the background: 4.5:1 under 24 px, 3:1 from 24 px;
  colours    two words within 1 em of the smaller of each other: 0.1 apart in Oklab.
An upright column's box is split evenly into one cell per character. Prints a summary line
per report (with --verbose every breach too) and exits 1 when any rule is broken.
"""

import argparse
import json
import math
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from corpus_ink import BACKGROUND, ink_share  # noqa: E402

SIMILAR_SIZES = 1.6
UNSPACED_ROOM, SPACED_ROOM, COLUMN_ROOM = 0.5, 0.25, 0.5
SMALL_SIZE, SMALL_CONTRAST, LARGE_CONTRAST = 24, 4.5, 3.0
NEIGHBOUR_COLOUR_DISTANCE = 0.1
UNSPACED_RANGES = [(0x3005, 0x3007), (0x3040, 0x30FF), (0x31F0, 0x31FF), (0x3400, 0x4DBF),
                   (0x4E00, 0x9FFF), (0xF900, 0xFAFF), (0xFF66, 0xFF9F), (0x20000, 0x3FFFF)]


class Word:
    def __init__(self, entry):
        self.text = entry["text"]
        self.size = entry["size"]
        self.left, self.top = entry["x"], entry["y"]
        self.right, self.bottom = self.left + entry["width"], self.top + entry["height"]
        self.orientation = entry["orientation"]
        self.colour = entry.get("colour")
        self.unspaced = any(lo <= ord(c) <= hi for c in self.text for lo, hi in UNSPACED_RANGES)
        self.cells = max(1, len(self.text)) if self.orientation == "upright" else 1

    def cell(self, i):
        height = self.bottom - self.top
        return self.top + height * i / self.cells, self.top + height * (i + 1) / self.cells


def overlap(a0, a1, b0, b1):
    return min(a1, b1) - max(a0, b0)


def by_half(a0, a1, b0, b1):
    return 2 * overlap(a0, a1, b0, b1) > min(a1 - a0, b1 - b0)


def level(column, other):
    spans = [(other.top, other.bottom)] if other.orientation == "horizontal" else \
        [other.cell(j) for j in range(other.cells)]
    return any(by_half(*column.cell(i), *span) for i in range(column.cells) for span in spans)


def breaches(a, b):
    """The rules the pair breaks, each as (rule, gap in px, room in px)."""
    gap_x = -overlap(a.left, a.right, b.left, b.right)
    gap_y = -overlap(a.top, a.bottom, b.top, b.bottom)
    smaller = min(a.size, b.size)
    found = []
    if a.orientation == b.orientation and max(a.size, b.size) <= SIMILAR_SIZES * smaller:
        room = (UNSPACED_ROOM if a.unspaced and b.unspaced else SPACED_ROOM) * smaller
        if a.orientation == "horizontal":
            if gap_x < room and by_half(a.top, a.bottom, b.top, b.bottom):
                found.append(("line", gap_x, room))
        elif gap_y < room and by_half(a.left, a.right, b.left, b.right):
            found.append(("line", gap_y, room))
    for column, other in ((a, b), (b, a)):
        if column.orientation != "upright":
            continue
        room = COLUMN_ROOM * smaller
        if other.orientation != "rotated" and gap_x < room and level(column, other):
            found.append(("cell", gap_x, room))
        if gap_y < room and by_half(column.left, column.right, other.left, other.right):
            found.append(("column end", gap_y, room))
    return found


def linear(channel):
    c = channel / 255
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def luminance(colour):
    r, g, b = (linear(c) for c in colour)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(colour):
    lighter, darker = sorted((luminance(colour), luminance(BACKGROUND)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def oklab(colour):
    r, g, b = (linear(c) for c in colour)
    l_ = (0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b) ** (1 / 3)
    m_ = (0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b) ** (1 / 3)
    s_ = (0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b) ** (1 / 3)
    return (0.2104542553 * l_ + 0.7936177850 * m_ - 0.0040720468 * s_,
            1.9779984951 * l_ - 2.4285922050 * m_ + 0.4505937099 * s_,
            0.0259040371 * l_ + 0.7827717662 * m_ - 0.8086757660 * s_)


def colour_breaches(words):
    found = []
    for w in words:
        if w.colour is None:
            continue
        wanted = SMALL_CONTRAST if w.size < SMALL_SIZE else LARGE_CONTRAST
        if contrast(rgb(w.colour)) < wanted:
            found.append(("contrast", w, None, f"{contrast(rgb(w.colour)):.2f} < {wanted}"))
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            if a.colour is None or b.colour is None:
                continue
            gap_x = max(0, -overlap(a.left, a.right, b.left, b.right))
            gap_y = max(0, -overlap(a.top, a.bottom, b.top, b.bottom))
            if math.hypot(gap_x, gap_y) > min(a.size, b.size):
                continue
            distance = math.dist(oklab(rgb(a.colour)), oklab(rgb(b.colour)))
            if distance < NEIGHBOUR_COLOUR_DISTANCE:
                found.append(("colours", a, b, f"{distance:.3f} apart"))
    return found


def check(report):
    """Every breach of the report's words, as (rule, word, other word, what was measured)."""
    words = [Word(entry) for entry in report["words"]]
    found = []
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            for rule, gap, room in breaches(a, b):
                found.append((rule, a, b, f"gap {gap} px < {room:.1f} px"))
    return found + colour_breaches(words)


def summary(name, report, found, ink):
    rules = ["line", "cell", "column end", "contrast", "colours"]
    counts = "  ".join(f"{rule} {sum(1 for f in found if f[0] == rule)}" for rule in rules)
    placed = f"placed {len(report['words'])} dropped {len(report['dropped'])}"
    ink_part = "" if ink is None else f"  ink {ink:.4f}"
    return f"{name:<32}{placed}  breaches: {counts}{ink_part}"


def rendered(program, text, folder):
    picture = Path(folder) / "picture.jpg"
    run = subprocess.run([program, str(text), str(picture)], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"{program} {text}: {run.stderr.strip()}")
    return json.loads(run.stdout), ink_share(picture)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--render", metavar="PROGRAM")
    parser.add_argument("--verbose", action="store_true")
    parser.add_argument("files", nargs="+", type=Path)
    arguments = parser.parse_args()
    broken = False
    with tempfile.TemporaryDirectory() as folder:
        for path in arguments.files:
            if arguments.render:
                report, ink = rendered(arguments.render, path, folder)
            else:
                report, ink = json.loads(path.read_text(encoding="utf-8")), None
            found = check(report)
            broken = broken or bool(found)
            print(summary(path.name, report, found, ink))
            if arguments.verbose:
                for rule, a, b, measured in found:
                    pair = a.text if b is None else f"{a.text} | {b.text}"
                    print(f"    {rule}: {pair} ({a.orientation} {a.size} px"
                          + ("" if b is None else f", {b.orientation} {b.size} px")
                          + f"): {measured}")
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main()
