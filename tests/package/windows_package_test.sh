#!/usr/bin/env bash
# Checks the Windows zips as a user meets them: each is unzipped into a folder whose name is
# Chinese with a space and must hold Talvenor.exe, README.txt, licenses\ and runtime\ alone at
# its top; every program carries its manifest (display scaling, common controls 6, Windows 7 to
# 11, no elevation, long paths) and version information; a 32-bit program is
# large-address-aware; README.txt is UTF-8 with a byte-order mark and CR LF. A 64-bit zip is
# also started under Wine as a double-click starts it (its folder the working directory, no
# DLL folder given): the window is 600x800, and BEGIN writes the picture beside Talvenor.exe.
# Usage: windows_package_test.sh ZIP...   (needs DISPLAY, and Wine for a 64-bit zip)
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
version=$(sed -n 's/^project(Talvenor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "$zip: $*"; exit 1; }

check_layout() {
  local top
  top=$(find "$folder" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' ')
  [ "$top" = "README.txt Talvenor.exe licenses runtime " ] || fail "the top holds $top"
  local path
  for path in runtime/bin/talvenor.exe runtime/bin/talvenor-render.exe runtime/bin/dic/dicrc \
    runtime/lib/tcl8.6/init.tcl runtime/lib/tk8.6/tk.tcl licenses/tcl8.6.txt; do
    [ -f "$folder/$path" ] || fail "no $path"
  done
  echo "$zip: Talvenor.exe, README.txt, licenses and runtime at the top"
}

# The manifest is the only XML in a program; the version strings are UTF-16.
check_resources() {
  local program=$1 text versions
  text=$(strings -n 6 "$folder/$program")
  local wanted
  for wanted in '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true</dpiAware>' \
    '<longPathAware xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">true</longPathAware>' \
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
    '<requestedExecutionLevel level="asInvoker" uiAccess="false"/>' \
    '{35138b9a-5d96-4fbd-8e2d-a2440225f93a}' '{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}' \
    '{1f676c76-80e1-4239-95bb-83d0f6d0da78}' '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; do
    grep -qF -- "$wanted" <<<"$text" || fail "$program: the manifest lacks $wanted"
  done
  versions=$(strings -n 2 -e l "$folder/$program" | tr '\n' '|')
  for wanted in "ProductName|Talvenor|" "ProductVersion|$version|" "FileVersion|$version|" \
    "OriginalFilename|$(basename "$program")|" "FileDescription|Talvenor" "LegalCopyright|"; do
    grep -qF -- "$wanted" <<<"$versions" || fail "$program: the version information lacks $wanted"
  done
  if [ "$bits" = 32 ]; then
    "$objdump" -p "$folder/$program" | grep -q 'large address aware' ||
      fail "$program is not large-address-aware"
  fi
}

check_readme() {
  local readme="$folder/README.txt"
  [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no byte-order mark"
  iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "README.txt is not UTF-8"
  [ "$(tr -cd '\n' <"$readme" | wc -c)" -eq "$(grep -c $'\r$' "$readme")" ] ||
    fail "a line of README.txt does not end in CR LF"
  { grep -q '双击 Talvenor.exe' "$readme" && grep -q 'Double-click Talvenor.exe' "$readme"; } ||
    fail "README.txt does not tell, in Chinese and English, which file to double-click"
  echo "$zip: README.txt is UTF-8 with a byte-order mark and CR LF, in Chinese and English"
}

# Started as Explorer starts it, with only the folder's own DLLs to find (the DLL folder given
# to wine-run does not exist).
start_as_double_click() {
  program=("$root/cmake/wine-run" "$work/no DLLs")
  (cd "$folder" && exec "${program[@]}" Talvenor.exe >"$work/out" 2>&1) &
  pid=$!
  window=$(timeout 60 xdotool search --sync --onlyvisible --name '^Talvenor  --by Merrowick$' | head -n 1)
  [ -n "$window" ] || { kill "$pid"; fail "the window did not appear"; }
  local size
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
  [ "$size" = 600x800 ] || { kill "$pid"; fail "the window is $size, not 600x800"; }
  echo "$zip: Talvenor.exe shows its 600x800 window"
}

check_under_wine() {
  mkdir -p "$work/文档"
  printf '春天来了，花园里的花都开了。春天的花园很美。\n' >"$work/文档/春天.txt"
  start_as_double_click
  # shellcheck source=tests/window/drive_window.sh
  source "$root/tests/window/drive_window.sh"
  choose_document "$work/文档/春天.txt"
  press 220  # BEGIN
  local picture="$folder/春天_词云.jpg"
  for _ in $(seq 600); do [ -s "$picture" ] && break; sleep 0.1; done
  [ -s "$picture" ] || { kill "$pid"; fail "BEGIN wrote no picture beside Talvenor.exe"; }
  sleep 0.5  # the picture is renamed into place whole; the window shows it next
  press 480  # QUIT
  wait "$pid" || fail "Talvenor.exe ended with status $?: $(cat "$work/out")"
  [ "$(identify -format '%m %wx%h' "$picture")" = "JPEG 600x700" ] || fail "the picture is no 600x700 JPEG"
  echo "$zip: BEGIN wrote 春天_词云.jpg beside Talvenor.exe"
}

for zip in "$@"; do
  case "$zip" in
    *-win64.zip) bits=64 objdump=x86_64-w64-mingw32-objdump ;;
    *-win32.zip) bits=32 objdump=i686-w64-mingw32-objdump ;;
    *) echo "$zip: not a Windows zip"; exit 2 ;;
  esac
  place="$work/词云 工具"
  rm -rf "$place" && mkdir -p "$place"
  unzip -q "$zip" -d "$place" || fail "does not unzip"
  folder="$place/$(basename "$zip" .zip)"
  check_layout
  for program in Talvenor.exe runtime/bin/talvenor.exe runtime/bin/talvenor-render.exe; do
    check_resources "$program"
  done
  echo "$zip: each program carries its manifest and version information$([ "$bits" = 32 ] && echo ', large-address-aware')"
  check_readme
  if [ "$bits" = 64 ]; then check_under_wine; fi
done
