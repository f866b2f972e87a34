#!/usr/bin/env bash
# Checks the Windows zips as a user meets them: each is unzipped into a folder whose name is
# Chinese with a space and must hold Talvenor.exe, README.txt, licenses\ and runtime\ alone at
# its top; every program carries its manifest (display scaling, common controls 6, Windows 7 to
# 11, no elevation, long paths), the program's icon and version information in Chinese and in
# English; a 32-bit program is large-address-aware; README.txt is UTF-8 with a byte-order mark
# and CR LF. A 64-bit zip is also started under Wine as a double-click starts it (its folder the
# working directory, no DLL folder given): the window is 600x800, and BEGIN writes the picture
# beside Talvenor.exe; ending Talvenor.exe ends the program; a font put beside it or in a new
# Fonts folder serves the next BEGIN and can be renamed meanwhile; at 150% (LogPixels 144) the
# four buttons stand apart, and on a 1366x768 screen the window shows whole; on a desktop with
# a taskbar, the program's one button is its main window's, with the file dialog open too.
# Usage: windows_package_test.sh ZIP...   (needs DISPLAY, and Wine for a 64-bit zip; the
# taskbar is looked at when TALVENOR_TASKBAR_BUTTONS names the 64-bit taskbar_buttons.exe)
set -u
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
version=$(sed -n 's/^project(Talvenor VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
work=$(mktemp -d)
# The checks that change Wine's display settings run in a Wine of their own, apart from the
# one other tests may be using meanwhile.
own_wine="$work/wine"
end_own_wine() { [ ! -d "$own_wine" ] || WINEPREFIX=$own_wine wineserver -k 2>/dev/null || true; }
trap 'end_own_wine; rm -rf "$work"' EXIT

fail() { echo "$zip: $*"; exit 1; }

# press, choose_document, window_named: the window driven as a user would.
# shellcheck source=tests/window/drive_window.sh
source "$root/tests/window/drive_window.sh"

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
  # The icon's group among the resource types (RT_GROUP_ICON, 14); the Chinese block and its
  # words, in UTF-16.
  "$objdump" -p "$folder/$program" | grep -qE '^[0-9a-f]+   Entry: ID: 0x00000e,' ||
    fail "$program carries no icon"
  for wanted in 080404B0 版权所有 "Talvenor 词云"; do
    contains_utf16 "$folder/$program" "$wanted" ||
      fail "$program: the Chinese version information lacks $wanted"
  done
  if [ "$bits" = 32 ]; then
    "$objdump" -p "$folder/$program" | grep -q 'large address aware' ||
      fail "$program is not large-address-aware"
  fi
}

# Whether FILE holds TEXT in UTF-16LE.
contains_utf16() {
  local pattern
  pattern=$(printf '%s' "$2" | iconv -f UTF-8 -t UTF-16LE | od -An -v -tx1 | tr -d ' \n' | sed 's/../\\x&/g')
  LC_ALL=C grep -qaP "$pattern" "$1"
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
  window=$(window_named '^Talvenor  --by Merrowick$')
  [ -n "$window" ] || { kill "$pid"; fail "the window did not appear"; }
  local size
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
  [ "$size" = 600x800 ] || { kill "$pid"; fail "the window is $size, not 600x800"; }
  echo "$zip: Talvenor.exe shows its 600x800 window"
}

# QUIT, wherever the window's scale put it.
press_quit() {
  local width
  width=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: \([0-9]*\)x.*/\1/p')
  xdotool mousemove --window "$window" "$((width * 480 / 600))" "$((width * 28 / 600))" click 1
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

check_under_wine() {
  mkdir -p "$work/文档"
  printf '春天来了，花园里的花都开了。春天的花园很美。\n' >"$work/文档/春天.txt"
  start_as_double_click
  choose_document "$work/文档/春天.txt"
  press 220  # BEGIN
  local picture="$folder/春天_词云.jpg"
  for _ in $(seq 600); do [ -s "$picture" ] && break; sleep 0.1; done
  [ -s "$picture" ] || { kill "$pid"; fail "BEGIN wrote no picture beside Talvenor.exe"; }
  sleep 0.5  # the picture is renamed into place whole; the window shows it next
  press_quit
  wait "$pid" || fail "Talvenor.exe ended with status $?: $(cat "$work/out")"
  [ "$(identify -format '%m %wx%h' "$picture")" = "JPEG 600x700" ] || fail "the picture is no 600x700 JPEG"
  echo "$zip: BEGIN wrote 春天_词云.jpg beside Talvenor.exe"
}

# The colours of one row (or, with "column", one column) of the picture FILE, one a line as
# RRGGBB.
pixels() {
  local file=$1 kind=$2 at=$3 crop
  if [ "$kind" = row ]; then crop="0x1+0+$at"; else crop="1x0+$at+0"; fi
  convert "$file" -crop "$crop" +repage -depth 8 txt:- | sed -n 's/.* #\([0-9A-F]\{6\}\).*/\1/p'
}

# How many separate runs of COLOUR a list of colours holds, and the longest.
runs_of() {
  awk -v colour="$1" '$1 == colour { if (!inside) runs++; inside = 1; length_++; if (length_ > longest) longest = length_; next }
    { inside = 0; length_ = 0 } END { print runs + 0, longest + 0 }'
}

# The four springgreen buttons along the middle of the control band of the window's picture
# FILE, as far apart as their labels need: four runs of green, none wider than a button.
check_buttons() {
  local file=$1 width runs
  width=$(identify -format '%w' "$file")
  # A row inside the buttons, above their labels.
  runs=$(pixels "$file" row "$((width * 12 / 600 + 4))" | runs_of 00FF7F)
  [ "${runs% *}" = 4 ] || fail "$2: the buttons make ${runs% *} green runs, not 4"
  [ "${runs#* }" -le "$((width * 140 / 600))" ] || fail "$2: a green run of ${runs#* } pixels"
}

# Starts Talvenor.exe as a double-click does, with the rest of the command line given.
start_in_folder() {
  program=("$root/cmake/wine-run" "$work/no DLLs")
  (cd "$folder" && exec "${program[@]}" "$@" >"$work/out" 2>&1) &
  pid=$!
}

wait_for_window() {
  window=$(window_named '^Talvenor  --by Merrowick$')
  [ -n "$window" ] || { kill "$pid"; fail "the window did not appear ($1)"; }
  sleep 1  # drawn whole
}

# Task Manager's end of Talvenor.exe, or its crash: the program's window goes with it.
check_launcher_ends_the_program() {
  start_in_folder Talvenor.exe
  wait_for_window "to be ended with the launcher"
  kill -9 "$pid"
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name '^Talvenor  --by Merrowick$' >/dev/null || break
    sleep 0.1
  done
  xdotool search --onlyvisible --name '^Talvenor  --by Merrowick$' >/dev/null &&
    fail "the program's window outlived Talvenor.exe"
  echo "$zip: ending Talvenor.exe ends the program"
}

# BEGIN, then the picture it writes beside Talvenor.exe kept as $work/NAME.jpg.
begin_and_keep() {
  local picture="$folder/harbour_词云.jpg"
  rm -f "$picture"
  press 220  # BEGIN
  for _ in $(seq 600); do
    [ -s "$picture" ] && ! compgen -G "$folder/*.tmp" >/dev/null && break
    sleep 0.1
  done
  [ -s "$picture" ] || { kill "$pid"; fail "BEGIN wrote no picture ($1)"; }
  cp "$picture" "$work/$1.jpg"
}

# Runs a command of Windows' own shell in the folder, as Explorer or a user's script would.
windows_shell() { (cd "$folder" && "$root/cmake/wine-run" "$work/no DLLs" cmd /c "$@" >/dev/null 2>&1); }

# Fonts are looked for at each BEGIN and not held open between jobs: FZSTK.TTF put beside
# Talvenor.exe draws the next picture, Windows' own shell can rename and delete it while the
# program runs (no sharing violation), and the picture after that is drawn as before it came;
# a user's Fonts folder that did not exist when the program started serves the next BEGIN.
check_fonts_at_each_begin() {
  local user_fonts
  user_fonts="$own_wine/drive_c/users/$(id -un)/AppData/Local/Microsoft/Windows/Fonts"
  [ ! -e "$user_fonts" ] || fail "the user's Fonts folder exists before the program starts"
  printf 'Lanterns glow over the harbour. Lanterns drift, the harbour sleeps.\n' \
    >"$work/文档/harbour.txt"
  start_in_folder Talvenor.exe
  wait_for_window "to look for fonts at each BEGIN"
  choose_document "$work/文档/harbour.txt"
  begin_and_keep stand-in
  cp /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf "$folder/FZSTK.TTF"
  begin_and_keep dropped
  cmp -s "$work/stand-in.jpg" "$work/dropped.jpg" &&
    { kill "$pid"; fail "FZSTK.TTF put beside Talvenor.exe did not draw the next picture"; }
  windows_shell ren FZSTK.TTF moved.ttf
  if [ ! -e "$folder/moved.ttf" ] || [ -e "$folder/FZSTK.TTF" ]; then
    kill "$pid"
    fail "FZSTK.TTF could not be renamed while the program ran"
  fi
  windows_shell del moved.ttf
  [ ! -e "$folder/moved.ttf" ] ||
    { kill "$pid"; fail "the font could not be deleted while the program ran"; }
  begin_and_keep removed
  cmp -s "$work/stand-in.jpg" "$work/removed.jpg" ||
    { kill "$pid"; fail "with FZSTK.TTF gone the picture is not drawn as before it came"; }
  mkdir -p "$user_fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf "$user_fonts/FZSTK.TTF"
  begin_and_keep user-folder
  press_quit
  rm -rf "$user_fonts"
  cmp -s "$work/dropped.jpg" "$work/user-folder.jpg" ||
    fail "FZSTK.TTF in a Fonts folder made while the program ran did not draw the next picture"
  echo "$zip: fonts are found at each BEGIN, beside Talvenor.exe and in a new user's Fonts" \
    "folder, and can be renamed and deleted between jobs"
}

# Windows at 150%: the window and its fonts scale alike, so the buttons keep apart.
check_at_150_percent() {
  local desktop='HKCU\Control Panel\Desktop'
  "$root/cmake/wine-run" "$work/no DLLs" reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  start_in_folder Talvenor.exe
  wait_for_window "at 150%"
  xdotool mousemove 0 0
  import -window "$window" "$work/150.png"
  local size
  size=$(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p')
  press_quit
  "$root/cmake/wine-run" "$work/no DLLs" reg delete "$desktop" /v LogPixels /f >/dev/null 2>&1
  [ "${size%x*}" -gt 600 ] || fail "at 150% the window is $size"
  check_buttons "$work/150.png" "at 150%"
  echo "$zip: at 150% the window is $size with four separate buttons"
}

# A screen of 1366x768 (Wine's desktop of that size, its taskbar at the bottom): the window
# shrinks to show whole, its drawing area in the design's 6:7, the buttons apart.
check_on_a_small_screen() {
  start_in_folder explorer /desktop=Talvenor1366,1366x768 Talvenor.exe
  local desktop
  desktop=$(window_named '^Talvenor1366')
  [ -n "$desktop" ] || { kill "$pid"; fail "Wine's 1366x768 desktop did not appear"; }
  # Looked at until the window shows, which on a busy machine may take a while.
  local grey_width grey_height middle
  for _ in $(seq 30); do
    sleep 1
    import -window "$desktop" "$work/1366.png"
    grey_width=$(pixels "$work/1366.png" row 500 | runs_of D3D3D3)
    grey_width=${grey_width#* }
    [ "$grey_width" -gt 300 ] && break
  done
  kill "$pid"
  end_own_wine
  middle=$(pixels "$work/1366.png" row 500 | awk '$1 == "D3D3D3" { print NR - 1; exit }')
  grey_height=$(pixels "$work/1366.png" column "$((middle + grey_width / 2))" | runs_of D3D3D3)
  grey_height=${grey_height#* }
  [ "$grey_width" -gt 300 ] || fail "on a 1366x768 screen no drawing area shows"
  [ $((grey_height * 6)) -ge $((grey_width * 7 - 24)) ] ||
    fail "on a 1366x768 screen the drawing area shows ${grey_width}x$grey_height, cut short"
  echo "$zip: on a 1366x768 screen the drawing area shows whole, ${grey_width}x$grey_height"
}

# What taskbar_buttons.exe lists on the desktop with a taskbar, polled until the list holds the
# main window (or a line matching the argument); fails when it never does. The desktop must be
# up first: the explorer that makes a desktop stays as its process, and its output with it.
taskbar_buttons() {
  local wanted=${1:-'^windows .* Talvenor  --by Merrowick$'} listed
  for _ in $(seq 60); do
    listed=$(timeout 30 "$root/cmake/wine-run" "$folder/runtime/bin" explorer \
      /desktop=shell,1280x1024 "Z:${TALVENOR_TASKBAR_BUTTONS//\//\\}" | tr -d '\r')
    grep -q -- "$wanted" <<<"$listed" && break
    sleep 1
  done
  printf '%s\n' "$listed"
  grep -q -- "$wanted" <<<"$listed"
}

# Wine's desktop named "shell" has a taskbar, which gives a button to the windows it is told
# of, and room for the whole window at this size: Talvenor.exe's only button is its main
# window's, as on Windows, before and while the file dialog is open.
check_taskbar() {
  if [ -z "${TALVENOR_TASKBAR_BUTTONS:-}" ]; then
    echo "$zip: the taskbar is not looked at: TALVENOR_TASKBAR_BUTTONS is not set"
    return
  fi
  start_in_folder explorer /desktop=shell,1280x1024 Talvenor.exe
  local listed desktop expected='wine TkTopLevel Talvenor  --by Merrowick
windows TkTopLevel Talvenor  --by Merrowick'
  desktop=$(window_named '^shell')
  [ -n "$desktop" ] || { kill "$pid"; fail "Wine's desktop with a taskbar did not appear"; }
  listed=$(taskbar_buttons) || { kill "$pid"; fail "the window is not listed: $listed"; }
  [ "$(grep -v '^owned ' <<<"$listed" | sed 's/^windows [0-9,-]* /windows /')" = "$expected" ] ||
    { kill "$pid"; fail "the taskbar lists, beside the window: $listed"; }
  # Load File, at its place in the window's client area.
  local at x y
  at=$(sed -n 's/^windows \([0-9-]*\),\([0-9-]*\) TkTopLevel .*/\1 \2/p' <<<"$listed")
  read -r x y <<<"$at"
  xdotool mousemove --window "$desktop" "$((x + 100))" "$((y + 28))" click 1
  listed=$(taskbar_buttons '^owned #32770 Please choose file$') ||
    { kill "$pid"; fail "the file dialog did not open: $listed"; }
  [ "$(grep -v '^owned ' <<<"$listed" | sed 's/^windows [0-9,-]* /windows /')" = "$expected" ] ||
    { kill "$pid"; fail "with the file dialog open the taskbar lists: $listed"; }
  kill "$pid"
  end_own_wine
  echo "$zip: the taskbar shows one button, the window's, with the file dialog open too"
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
  if [ "$bits" = 64 ]; then
    check_under_wine
    export WINEPREFIX=$own_wine
    "$root/cmake/wine-run" "$work/no DLLs" wineboot --init >/dev/null 2>&1
    check_launcher_ends_the_program
    check_fonts_at_each_begin
    check_at_150_percent
    check_on_a_small_screen
    check_taskbar
    unset WINEPREFIX
  fi
done
