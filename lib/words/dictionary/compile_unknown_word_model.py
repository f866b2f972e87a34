#!/usr/bin/env python3
"""Compiles the hidden Markov model of unknown Chinese words into the table the Chinese
segmenter reads.

The model comes as three Python files of literals beside the word list (python3-jieba's
finalseg/prob_start.py, prob_trans.py and prob_emit.py), each assigning a dict to P: the
log-probability of each state (B, M, E, S: the beginning, middle and end of a word, a word of
one character) to begin, to follow each other and to write each character. They are read as
literals, never run.

Little-endian throughout:
  header    "TVHM", version (u32), character count N (u32), 0 (u32)
  start     log-probability of each state to begin (4 f64, in the order B M E S)
  trans     log-probability of each state to follow each (16 f64, from-major)
  then N code points (u32, ascending; padded to a multiple of 8 bytes with zeros)
  then for each code point its log-probability under each state (4 f64)
A probability the model does not give is written as -3.14e100, as the model itself writes the
impossible.
"""

import ast
import struct
import sys
from pathlib import Path

VERSION = 1
STATES = "BMES"
IMPOSSIBLE = -3.14e100


def read_table(path):
    tree = ast.parse(path.read_text(encoding="utf-8"), str(path))
    for node in tree.body:
        if isinstance(node, ast.Assign) and [getattr(t, "id", None) for t in node.targets] == ["P"]:
            return ast.literal_eval(node.value)
    sys.exit(f"{path}: no table P")


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: compile_unknown_word_model.py MODEL_FOLDER OUTPUT")
    folder = Path(sys.argv[1])
    start = read_table(folder / "prob_start.py")
    trans = read_table(folder / "prob_trans.py")
    emit = read_table(folder / "prob_emit.py")
    characters = sorted({c for state in STATES for c in emit.get(state, {})}, key=ord)
    if any(len(c) != 1 for c in characters):
        sys.exit(f"{folder}: an emission is not of one character")
    with open(sys.argv[2], "wb") as out:
        out.write(b"TVHM" + struct.pack("<III", VERSION, len(characters), 0))
        out.write(struct.pack("<4d", *(start.get(s, IMPOSSIBLE) for s in STATES)))
        out.write(
            struct.pack("<16d", *(trans.get(a, {}).get(b, IMPOSSIBLE) for a in STATES for b in STATES))
        )
        out.write(struct.pack(f"<{len(characters)}I", *(ord(c) for c in characters)))
        if len(characters) % 2:
            out.write(b"\0" * 4)
        for c in characters:
            out.write(struct.pack("<4d", *(emit.get(s, {}).get(c, IMPOSSIBLE) for s in STATES)))


if __name__ == "__main__":
    main()
