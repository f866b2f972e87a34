#pragma once

namespace talvenor::platform {

// Keeps the program's inner windows off the taskbar, where only its top-level windows belong.
//
// Windows' taskbar gives a button to a visible top-level window that has no owner, and the
// program's only such window is its main one. Wine's taskbar also keeps a button for every
// window made at the desktop's top level and moved into another window afterwards, as Tk makes
// the inner window of each top-level and Wine's file dialog one of its panes: each would show
// as a blank button beside the program's own for as long as it shows. Under Wine this tells
// the taskbar to forget each window the process makes without a title bar; on Windows, and
// elsewhere, it does nothing. Call it on the window thread before the first window is made:
// that thread's message loop (Tk's, or a dialog's) carries it out.
void keep_inner_windows_off_the_taskbar();

}  // namespace talvenor::platform
