#!/usr/bin/env python3
"""Writes the simplified form of each traditional Chinese character, as ICU's
Traditional-Simplified transliterator gives it (through ICU's uconv command), into the table
the Chinese segmenter reads: the dictionary knows simplified words, and a traditional text is
looked up in that form.

Little-endian throughout:
  header    "TVHS", version (u32), first code point (u32), count N (u32)
  then for each of the N code points from the first on, the code point of its simplified form
  (u16), or 0 where it has none other than itself or one outside the Basic Multilingual Plane
"""

import struct
import subprocess
import sys

VERSION = 1
FIRST = 0x3400
LAST = 0x9FFF


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: compile_simplified_forms.py UCONV OUTPUT")
    characters = [chr(c) for c in range(FIRST, LAST + 1)]
    result = subprocess.run(
        [sys.argv[1], "-f", "utf-8", "-t", "utf-8", "-x", "Traditional-Simplified"],
        input="\n".join(characters).encode("utf-8"),
        capture_output=True,
        check=True,
    )
    forms = result.stdout.decode("utf-8").split("\n")
    if len(forms) != len(characters):
        sys.exit(f"{sys.argv[1]} gave {len(forms)} lines for {len(characters)} characters")
    table = []
    for written, simplified in zip(characters, forms):
        same = len(simplified) != 1 or simplified == written or ord(simplified) > 0xFFFF
        table.append(0 if same else ord(simplified))
    with open(sys.argv[2], "wb") as out:
        out.write(b"TVHS" + struct.pack("<III", VERSION, FIRST, len(table)))
        out.write(struct.pack(f"<{len(table)}H", *table))


if __name__ == "__main__":
    main()
