#!/usr/bin/python3
"""Ink of our pictures beside a reference renderer's, text by text.

    bench/wordcloud/ink_against_reference.py BUILD/tools/talvenor-render [TEXT...]

Renders each UTF-8 text (the corpus samples of tests/data/corpus unless given) with
talvenor-render, and with Debian's python3-wordcloud through its Python API at 600x700 in the
font file talvenor-render used: once from the text itself, once from the word counts
talvenor-render found. Ink is the share of pixels more than 32 levels (in some channel) from
the picture's background. The reference is a measurement only; nothing of the product uses it.
Needs /usr/bin/python3 with python3-wordcloud (apt-get install python3-wordcloud).
"""

import json
import pathlib
import subprocess
import sys
import tempfile

import numpy
from PIL import Image
from wordcloud import WordCloud

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "tests" / "data" / "corpus"
BACKGROUND = (13, 17, 38)  # the canvas colour of lib/wordcloud/palette.hpp
THRESHOLD = 32


def ink_share(pixels, background):
    distance = numpy.abs(pixels.astype(int) - numpy.array(background)).max(axis=2)
    return float((distance > THRESHOLD).mean())


def ours(render, text_path, folder):
    picture = pathlib.Path(folder) / "ours.jpg"
    run = subprocess.run([render, str(text_path), str(picture)], capture_output=True, text=True,
                         check=True)
    report = json.loads(run.stdout)
    pixels = numpy.asarray(Image.open(picture).convert("RGB"))
    return ink_share(pixels, BACKGROUND), report


def reference(font, text=None, counts=None):
    cloud = WordCloud(font_path=font, width=600, height=700, random_state=1)
    cloud = cloud.generate(text) if text is not None else cloud.generate_from_frequencies(counts)
    return ink_share(cloud.to_array(), (0, 0, 0)), len(cloud.layout_)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    render = sys.argv[1]
    texts = [pathlib.Path(p) for p in sys.argv[2:]] or sorted(CORPUS.glob("*.txt"))
    print(f"{'text':<16}{'ours':>8}{'words':>7}{'ref/text':>10}{'words':>7}"
          f"{'ref/counts':>12}{'words':>7}")
    with tempfile.TemporaryDirectory() as folder:
        for path in texts:
            ink, report = ours(render, path, folder)
            counts = {w["text"]: w["count"] for w in report["words"]}
            from_text, text_words = reference(report["font"], text=path.read_text("utf-8"))
            from_counts, count_words = reference(report["font"], counts=counts)
            print(f"{path.name:<16}{ink:>8.3f}{len(counts):>7}{from_text:>10.3f}{text_words:>7}"
                  f"{from_counts:>12.3f}{count_words:>7}")


if __name__ == "__main__":
    main()
