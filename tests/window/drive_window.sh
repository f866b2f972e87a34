# shellcheck shell=bash disable=SC2154
# Drives the program's window as a user would, for the tests that start the real program.
# Sourced; the caller has set `window` (the main window's X id), `pid` (the program's
# process) and `program` (the command that runs it, an emulator first if any).

# The X window of a visible window whose name matches NAME, looked for five times a second for
# SECONDS (60 unless given); empty when none came. One search ends at an X error when a window
# it meets is destroyed meanwhile, as Wine's short-lived windows are while a program starts.
window_named() {
  local found
  for _ in $(seq $((${2:-60} * 5))); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.2
  done
}

# Clicks a button of the control band; x is the middle of the button.
press() { xdotool mousemove --window "$window" "$1" 28 click 1; }

dialog_open() { xdotool search --onlyvisible --name '^Please choose file$' >/dev/null 2>&1; }

# Load File, then the document pasted into the dialog's name field (typing cannot give Wine
# Chinese characters) and confirmed. Under Wine the dialog is Windows' own, which wants a
# Windows path (the host's files are on drive Z:) and whose name completion may take the first
# Return; the window it returns to needs a moment before it takes clicks again.
choose_document() {
  local document=$1
  press 100  # Load File
  dialog=$(window_named '^Please choose file$' 10)
  [ -n "$dialog" ] || { echo "the file dialog did not appear"; kill "$pid"; exit 1; }
  xdotool windowfocus --sync "$dialog"
  case "${program[0]}" in *wine-run) document="Z:${document//\//\\}" ;; esac
  # xclip in the foreground (-quiet), so that it can be ended once the name is pasted.
  printf '%s' "$document" | xclip -quiet -selection clipboard >/dev/null 2>&1 &
  local clipboard=$!
  sleep 0.2
  xdotool key ctrl+v
  for _ in $(seq 5); do
    sleep 0.3
    dialog_open || break
    xdotool key Return
  done
  for _ in $(seq 100); do dialog_open || break; sleep 0.05; done
  kill "$clipboard" 2>/dev/null
  dialog_open && { echo "the file dialog did not close"; kill "$pid"; exit 1; }
  xdotool windowfocus --sync "$window"
  sleep 0.5
}
