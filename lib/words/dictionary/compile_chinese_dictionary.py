#!/usr/bin/env python3
"""Compiles a Chinese word-frequency list into the trie the Chinese segmenter reads.

The list has one word a line: the word, its frequency and optionally a part-of-speech tag,
separated by spaces. Only words of Han characters are kept, since the segmenter is given
runs of Han characters alone; the total frequency counts every word, so that each word's
probability is what the whole list gives it.

The output, little-endian throughout:
  header    "TVZH", version (u32), node count (u32), 0 (u32), total frequency (u64), 0 (u64)
  then three arrays over the nodes in breadth-first order, the root first:
  code point of the edge into the node (u32; 0 for the root)
  frequency of the word that ends at the node (u32; 0 where only a longer word passes)
  index of the node's first child (u32; one more entry, so that the children of node i are
  first_child[i] .. first_child[i+1]-1, sorted by code point)
"""

import struct
import sys

VERSION = 1
HAN_RANGES = (
    (0x3005, 0x3007),
    (0x3400, 0x4DBF),
    (0x4E00, 0x9FFF),
    (0xF900, 0xFAFF),
    (0x20000, 0x3FFFF),
)


def is_han(character):
    c = ord(character)
    return any(low <= c <= high for low, high in HAN_RANGES)


def read_words(path):
    words = {}
    total = 0
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            fields = line.split()
            if not fields:
                continue
            if len(fields) < 2 or not fields[1].isdigit():
                sys.exit(f"{path}:{number}: expected a word and its frequency")
            word, frequency = fields[0], int(fields[1])
            total += frequency
            if all(is_han(c) for c in word):
                words[word] = min(words.get(word, 0) + frequency, 0xFFFFFFFF)
    return words, total


def build_trie(words):
    root = {}
    frequency_key = ""  # no code point is the empty string
    for word, frequency in words.items():
        node = root
        for character in word:
            node = node.setdefault(character, {})
        node[frequency_key] = frequency
    code_points, frequencies, first_child = [0], [root.get(frequency_key, 0)], []
    queue = [root]
    for node in queue:  # grows as it is walked: breadth first
        first_child.append(len(queue))
        for character in sorted((k for k in node if k), key=ord):
            child = node[character]
            code_points.append(ord(character))
            frequencies.append(child.get(frequency_key, 0))
            queue.append(child)
    first_child.append(len(queue))
    return code_points, frequencies, first_child


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: compile_chinese_dictionary.py WORD_LIST OUTPUT")
    words, total = read_words(sys.argv[1])
    code_points, frequencies, first_child = build_trie(words)
    count = len(code_points)
    with open(sys.argv[2], "wb") as out:
        out.write(b"TVZH" + struct.pack("<IIIQQ", VERSION, count, 0, total, 0))
        out.write(struct.pack(f"<{count}I", *code_points))
        out.write(struct.pack(f"<{count}I", *frequencies))
        out.write(struct.pack(f"<{count + 1}I", *first_child))


if __name__ == "__main__":
    main()
