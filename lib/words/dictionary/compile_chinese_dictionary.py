#!/usr/bin/env python3
"""Compiles a Chinese word-frequency list into the trie the Chinese segmenter reads.

The list has one word a line: the word, its frequency and optionally a part-of-speech tag,
separated by spaces. Only words of Han characters are kept, since the segmenter is given
runs of Han characters alone; the total frequency counts every word, so that each word's
probability is what the whole list gives it.

The output is searched where it lies, in the program's read-only data, so it holds what the
segmenter reads and nothing it would have to work out first. Little-endian throughout:
  header    "TVZH", version (u32), node count (u32), 0 (u32), total frequency (u64),
            log-probability of an unknown character (f64: that of a word seen once)
  then over the nodes in breadth-first order, the root first:
  log-probability of the word that ends at the node (f64: ln(frequency) - ln(total), worked out
  by the same C library function the program would call; +1.0 where only a longer word passes)
  code point of the edge into the node (u32; 0 for the root)
  index of the node's first child (u32; one more entry, so that the children of node i are
  first_child[i] .. first_child[i+1]-1, sorted by code point)
  then the root's child for each code point of the common ideographs U+3400..U+9FFF (u32; 0
  where none), so that the first character of a word is found without a search

Given an inverse-document-frequency table as well, it also writes the dictionary's fillers, one
a line: the words that carry no topic whatever the text (see filler_words).
"""

import math
import struct
import sys

VERSION = 2
NOT_A_WORD = 1.0
COMMON_FIRST = 0x3400
COMMON_LAST = 0x9FFF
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


# Han words, and Han words that hold ASCII letters or digits as Chinese writes them (T恤, B超, C语言).
def is_dictionary_word(word):
    return any(is_han(c) for c in word) and all(
        is_han(c) or (c.isascii() and c.isalnum()) for c in word
    )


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
            if is_dictionary_word(word):
                words[word] = min(words.get(word, 0) + frequency, 0xFFFFFFFF)
    return words, total


# Parts of speech that never carry a topic: adverbs, conjunctions, prepositions, pronouns,
# particles, modal and interjection words, onomatopoeia, numerals, prefixes and suffixes.
FUNCTION_TAGS = {
    "c", "d", "df", "dg", "ad", "p", "r", "rr", "rz", "rg", "u", "ud", "ug", "uj", "ul", "uv",
    "uz", "y", "e", "o", "m", "mg", "mq", "k", "h",
}
# The other tags carry a topic unless most texts use the word, as its inverse document
# frequency tells: verbs, adjectives and time words (知道, 起来, 觉得, 如今) below the first
# bound; measure words and positions (公里, 里面) below the second, since the tagger gives
# these tags to names as well (平儿, 马里).
COMMON_TAGS = {"v": 5.5, "vd": 5.5, "vi": 5.5, "vg": 5.5, "a": 5.5, "t": 5.5, "tg": 5.5,
               "q": 7.0, "f": 7.0}
# Verbs that report what is seen, said or where one goes: a direction with 来 or 去 (进来, 出去)
# and verbs of perception or speech ending in 见 or 道 (只见, 说道).
DIRECTIONS = set("上下进出回过起开")


def is_reporting_verb(word, tag):
    if tag != "v" or len(word) != 2:
        return False
    return (word[0] in DIRECTIONS and word[1] in "来去") or word[1] in "见道"


def read_idf(path):
    idf = {}
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split()
            if len(fields) == 2:
                idf[fields[0]] = float(fields[1])
    return idf


def filler_words(word_list, idf_path):
    idf = read_idf(idf_path)
    fillers = []
    with open(word_list, encoding="utf-8") as lines:
        for line in lines:
            fields = line.split()
            if len(fields) < 3 or len(fields[0]) < 2 or not is_dictionary_word(fields[0]):
                continue
            word, tag = fields[0], fields[2]
            if (
                tag in FUNCTION_TAGS
                or idf.get(word, math.inf) < COMMON_TAGS.get(tag, -math.inf)
                or is_reporting_verb(word, tag)
            ):
                fillers.append(word)
    return fillers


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


def log_probabilities(frequencies, total):
    log_total = math.log(total)
    return [math.log(f) - log_total if f else NOT_A_WORD for f in frequencies]


def common_roots(code_points, first_child):
    roots = [0] * (COMMON_LAST - COMMON_FIRST + 1)
    for node in range(first_child[0], first_child[1]):
        if COMMON_FIRST <= code_points[node] <= COMMON_LAST:
            roots[code_points[node] - COMMON_FIRST] = node
    return roots


def main():
    if len(sys.argv) not in (3, 5):
        sys.exit("usage: compile_chinese_dictionary.py WORD_LIST OUTPUT [IDF_TABLE FILLERS]")
    if len(sys.argv) == 5:
        with open(sys.argv[4], "w", encoding="utf-8") as out:
            out.writelines(word + "\n" for word in filler_words(sys.argv[1], sys.argv[3]))
    words, total = read_words(sys.argv[1])
    code_points, frequencies, first_child = build_trie(words)
    count = len(code_points)
    roots = common_roots(code_points, first_child)
    with open(sys.argv[2], "wb") as out:
        out.write(b"TVZH" + struct.pack("<IIIQd", VERSION, count, 0, total, -math.log(total)))
        out.write(struct.pack(f"<{count}d", *log_probabilities(frequencies, total)))
        out.write(struct.pack(f"<{count}I", *code_points))
        out.write(struct.pack(f"<{count + 1}I", *first_child))
        out.write(struct.pack(f"<{len(roots)}I", *roots))


if __name__ == "__main__":
    main()
