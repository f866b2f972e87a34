#!/usr/bin/env bash
# Runs talvenor-render as a user would, from a folder whose name is Chinese with a space: a
# GB18030 document becomes a 600x700 JPEG and a JSON word list; a missing document ends with
# status 1, one sentence and no picture.
set -u
# The program, after the command that runs it if any (an emulator).
program=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/文件 夹"
mkdir -p "$folder"
printf '春天来了，花园里的花都开了。春天的花园很美。\n' | iconv -f UTF-8 -t GB18030 >"$folder/春天.txt"

cd "$folder" || exit 1
"${program[@]}" 春天.txt >"$work/out.json" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || { echo "a document: status $status"; cat "$work/err"; exit 1; }
grep -q '"text": "春天"' "$work/out.json" || { echo "a document: no 春天 in"; cat "$work/out.json"; exit 1; }
grep -q -E '"text": "春天", "count": 2, "size": [0-9]+, "x": [0-9]+, "y": [0-9]+, "width": [1-9][0-9]*, "height": [1-9][0-9]*, "vertical": false, "orientation": "horizontal"' "$work/out.json" ||
  { echo "a document: 春天 without its ink box and orientation in"; cat "$work/out.json"; exit 1; }
size=$(identify -format '%m %wx%h' "$folder/春天_词云.jpg" 2>&1)
[ "$size" = "JPEG 600x700" ] || { echo "a document: the picture is $size"; exit 1; }
echo "a document: 春天_词云.jpg, a 600x700 JPEG"

"${program[@]}" missing.txt >"$work/out.json" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || { echo "a missing document: status $status"; exit 1; }
# The first line: a sanitizer build may add its statistics after it.
sentence=$(head -n 1 "$work/err" | tr -d '\r')
[ "$sentence" = "Could not read missing.txt: it does not exist." ] ||
  { echo "a missing document said: $sentence"; exit 1; }
[ ! -e "$folder/missing_词云.jpg" ] || { echo "a missing document left a picture"; exit 1; }
echo "a missing document: status 1, one sentence, no picture"
