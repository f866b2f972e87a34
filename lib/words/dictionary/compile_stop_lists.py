#!/usr/bin/env python3
"""Writes the C++ table of stop words: the Snowball stop lists that Debian's
liblingua-stopwords-perl carries, one per language, and the Chinese fillers that
compile_chinese_dictionary.py picks from python3-jieba's tags and inverse document frequencies.

    compile_stop_lists.py OUTPUT.cpp STOP_LIST_FOLDER CHINESE_FILLERS

Each word appears once, folded as the program folds words (compatibility forms and case), with
the languages whose list holds it. A hash table of the entries (FNV-1a of the UTF-8 bytes, open
addressing with linear probing, twice as many slots as entries or more, a power of two; each slot
the entry's index plus one, 0 when empty) comes with them, so the program finds a word with a
comparison or two and builds nothing when it starts.
"""

import re
import sys
import unicodedata
from pathlib import Path

# The lists' file names and the names of the languages in counting/language.hpp.
LANGUAGES = {
    "DA": "danish",
    "DE": "german",
    "EN": "english",
    "ES": "spanish",
    "FI": "finnish",
    "FR": "french",
    "HU": "hungarian",
    "ID": "indonesian",
    "IT": "italian",
    "NL": "dutch",
    "NO": "norwegian",
    "PT": "portuguese",
    "RO": "romanian",
    "RU": "russian",
    "SV": "swedish",
}
WORDS_BLOCK = re.compile(r"sub _stopwords\s*\{\s*return\s+qw\((.*?)\);", re.S)


def folded(word):
    return unicodedata.normalize("NFKC", word).casefold().replace("\u2019", "'")


def read_stop_list(path):
    match = WORDS_BLOCK.search(path.read_text(encoding="utf-8"))
    if not match:
        sys.exit(f"{path}: no list of stop words found")
    return {folded(word) for word in match.group(1).split()}


def fnv1a(data):
    value = 0xCBF29CE484222325
    for byte in data:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def hash_slots(entries):
    size = 1 << (2 * len(entries) - 1).bit_length()
    slots = [0] * size
    for index, (word, _) in enumerate(entries):
        slot = fnv1a(word.encode("utf-8")) & (size - 1)
        while slots[slot]:
            slot = (slot + 1) & (size - 1)
        slots[slot] = index + 1
    return slots


def cpp_string(word):
    return '"' + "".join(f"\\x{b:02x}" for b in word.encode("utf-8")) + '"'


# The words' bytes, one after another in a single array, and the entries as offsets into it:
# a table of pointers would be relocated, page by page, each time the program starts.
def word_bytes_lines(entries):
    lines = ["constexpr char word_bytes[] ="]
    for start in range(0, len(entries), 8):
        lines.append("    " + "".join(cpp_string(word) for word, _ in entries[start : start + 8]))
    return lines[:-1] + [lines[-1] + ";", ""]


def entry_lines(entries):
    lines = ["constexpr StopEntry entries[] = {"]
    offset = 0
    for word, holders in entries:
        length = len(word.encode("utf-8"))
        mask = " | ".join(f"languages_of(Language::{name})" for name in sorted(holders))
        lines.append(f"    {{{offset}, {length}, {mask}}},")
        offset += length
    return lines + ["};", ""]


def slot_lines(slots):
    lines = ["constexpr std::uint16_t slots[] = {"]
    for start in range(0, len(slots), 16):
        lines.append("    " + ", ".join(str(slot) for slot in slots[start : start + 16]) + ",")
    return lines + ["};", ""]


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: compile_stop_lists.py OUTPUT.cpp STOP_LIST_FOLDER CHINESE_FILLERS")
    output, folder, fillers = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    languages = {}
    for code, language in LANGUAGES.items():
        for word in read_stop_list(folder / f"{code}.pm"):
            languages.setdefault(word, set()).add(language)
    for word in fillers.read_text(encoding="utf-8").split():
        languages.setdefault(folded(word), set()).add("chinese")
    entries = sorted(languages.items(), key=lambda entry: entry[0].encode("utf-8"))
    if len(entries) >= 0xFFFF:
        sys.exit("too many stop words for 16-bit slots")
    lines = [
        "// Written by lib/words/dictionary/compile_stop_lists.py; do not edit.",
        '#include "words/counting/stop_lists.hpp"',
        "",
        "namespace talvenor::words {",
        "",
        "namespace {",
        "",
    ]
    lines += word_bytes_lines(entries) + entry_lines(entries) + slot_lines(hash_slots(entries))
    lines += ["}  // namespace", "", "const std::span<const StopEntry> stop_entries(entries);"]
    lines += ["const std::span<const std::uint16_t> stop_slots(slots);"]
    lines += ["const std::string_view stop_entry_bytes(word_bytes, sizeof word_bytes - 1);"]
    lines += ["", "}  // namespace talvenor::words", ""]
    output.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    main()
