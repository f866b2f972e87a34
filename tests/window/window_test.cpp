/*
 * Checks the main window that WordCloudTool builds at its design size: fixed 600x800 size and
 * title, the four buttons of the control band, the path label, and the drawing area below the
 * band, including the fresh blank area that replace_drawing_area gives. It also checks how the
 * event loop ends, and on X the window's icon. Each test gets a newly built window that the
 * fixture has laid out. Tests that need the loop schedule their actions with testing::after before
 * calling run_loop, which returns only once something ends the loop.
 */
#include <gtest/gtest.h>
#include <tk.h>

#include <stdexcept>
#include <string>

#include "support/tk_timer.hpp"
#ifndef _WIN32
#include "support/close_request.hpp"
#endif
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool.build_window();
    // Lets geometry management run before any query; without it, winfo would report sizes from
    // before the window was laid out.
    tool.window.update();
  }
  std::string ask(std::initializer_list<tk::Obj> words) { return tool.window.call(words).str(); }
  // std::stoi throws if Tk's reply is not an integer, so a wrong reply fails the test instead of
  // reading as zero.
  int number(std::initializer_list<tk::Obj> words) { return std::stoi(ask(words)); }

  WordCloudTool tool;
};

TEST_F(WindowTest, IsAFixedSizeWindowWithItsTitle) {
  EXPECT_EQ(number({"winfo", "width", "."}), 600);
  EXPECT_EQ(number({"winfo", "height", "."}), 800);
  EXPECT_EQ(ask({"wm", "resizable", "."}), "0 0");
  EXPECT_EQ(ask({"wm", "title", "."}), "Talvenor  --by Merrowick");
}

TEST_F(WindowTest, ButtonsStandInTheControlBand) {
  struct Button {
    const char* path;
    const char* text;
    const char* command;
    int x;
  };
  // The buttons stand 120 pixels apart, from x 60 up to x 420, all at y 12.
  for (const Button& button : {Button{".load", "Load File", "load_confirm", 60},
                               Button{".begin", "BEGIN", "begin_confirm", 180},
                               Button{".clear", "CLEAR", "clear_confirm", 300},
                               Button{".quit", "QUIT", "exit_confirm", 420}}) {
    SCOPED_TRACE(button.path);
    EXPECT_EQ(ask({button.path, "cget", "-text"}), button.text);
    EXPECT_EQ(ask({button.path, "cget", "-command"}), button.command);
    EXPECT_EQ(ask({button.path, "cget", "-background"}), "springgreen");
    EXPECT_EQ(number({button.path, "cget", "-width"}), 12);
    EXPECT_EQ(number({button.path, "cget", "-height"}), 1);
    EXPECT_EQ(number({"winfo", "x", button.path}), button.x);
    EXPECT_EQ(number({"winfo", "y", button.path}), 12);
    // Twelve zero-widths of the default font plus padding, border and highlight.
    const int zero = number({"font", "measure", "TkDefaultFont", "0"});
    // A width of 12 counts characters of the font, so the laid-out width must exceed twelve times
    // the width of "0".
    EXPECT_GT(number({"winfo", "width", button.path}), 12 * zero);
  }
}

TEST_F(WindowTest, PathLabelIsCentredUnderTheButtons) {
  EXPECT_EQ(ask({".path", "cget", "-textvariable"}), tool.file_name_var.name());
  EXPECT_EQ(number({".path", "cget", "-width"}), 70);
  EXPECT_EQ(number({".path", "cget", "-height"}), 2);
  EXPECT_EQ(ask({".path", "cget", "-justify"}), "left");
  EXPECT_EQ(ask({".path", "cget", "-font"}), "{Times New Roman} 12 bold");
  EXPECT_EQ(ask({".path", "cget", "-text"}), "");
  const int x = number({"winfo", "x", ".path"}), width = number({"winfo", "width", ".path"});
  const int y = number({"winfo", "y", ".path"}), height = number({"winfo", "height", ".path"});
  // Within one pixel, because an odd width or height puts the true centre on a half pixel; 300 is
  // the middle of the 600-pixel window.
  EXPECT_NEAR(x + width / 2.0, 300, 1);
  EXPECT_NEAR(y + height / 2.0, 71, 1);
}

TEST_F(WindowTest, DrawingAreaFillsTheWindowBelowTheBand) {
  const std::string area = tool.canvas.path();
  EXPECT_EQ(number({"winfo", "x", area}), 0);
  EXPECT_EQ(number({"winfo", "y", area}), 100);
  EXPECT_EQ(number({"winfo", "width", area}), 600);
  EXPECT_EQ(number({"winfo", "height", area}), 700);
  EXPECT_EQ(ask({area, "cget", "-background"}), "lightgrey");
  EXPECT_EQ(ask({area, "cget", "-relief"}), "raised");
  EXPECT_EQ(ask({area, "find", "all"}), "");
  // A new tool starts with no chosen file, no image and no begin thread.
  EXPECT_FALSE(tool.file_name.has_value());
  EXPECT_EQ(tool.image, nullptr);
  EXPECT_EQ(tool.begin_th, nullptr);
}

TEST_F(WindowTest, ReplacingTheDrawingAreaGivesAFreshBlankOne) {
  const std::string old_area = tool.canvas.path();
  // An item on the old area proves that the replacement does not carry over its contents.
  tool.canvas.call({"create", "text", 10, 10, "-text", "x"});
  tool.replace_drawing_area();
  // The new area must be laid out before its y position can be read.
  tool.window.update();
  EXPECT_NE(tool.canvas.path(), old_area);
  EXPECT_EQ(ask({"winfo", "exists", old_area}), "0");
  EXPECT_EQ(ask({tool.canvas.path(), "find", "all"}), "");
  EXPECT_EQ(number({"winfo", "y", tool.canvas.path()}), 100);
  EXPECT_EQ(ask({tool.canvas.path(), "cget", "-background"}), "lightgrey");
}

TEST_F(WindowTest, QuitEndsTheLoop) {
  testing::after(50, [this] { tool.window.call({".quit", "invoke"}); });
  tool.window.thread().run_loop();  // returns only once QUIT has ended it
  // QUIT only ends the loop and leaves the main window alive, unlike the close request below.
  EXPECT_EQ(ask({"winfo", "exists", "."}), "1");
}

// The close request as an X window manager sends it; Windows Tk gets a window message instead.
#ifndef _WIN32
// Sends the close request a window manager sends when the user closes the window.
void send_close_request(tk::Interpreter& interp) {
  Display* display = Tk_Display(Tk_MainWindow(interp.get()));
  // wm frame replies with the wrapper's id in hex, for example "0x1a00003"; base 16 lets
  // std::stoul accept the "0x" prefix.
  const Window frame = std::stoul(interp.call({"wm", "frame", "."}).str(), nullptr, 16);
  testing::send_close_request(display, frame);
}

// The icon as a window manager reads it from the top-level window Tk wraps the window in:
// width, height, then ARGB pixels, opaque in the middle.
TEST_F(WindowTest, ShowsTheProgramsOwnIcon) {
  Display* display = Tk_Display(Tk_MainWindow(tool.window.interp().get()));
  Window root = None;
  Window frame = None;
  Window* children = nullptr;
  unsigned int child_count = 0;
  // The parent of the window's own id is the top-level wrapper, and that parent is stored in
  // `frame`; the icon property is read from it.
  XQueryTree(display, std::stoul(ask({"winfo", "id", "."}), nullptr, 16), &root, &frame, &children,
             &child_count);
  if (children != nullptr) XFree(children);
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // The length is in 32-bit units: two for the size and 64x64 for the pixels. Xlib hands format-32
  // data back as an array of C longs, hence the cast to unsigned long.
  ASSERT_EQ(
      XGetWindowProperty(display, frame, XInternAtom(display, "_NET_WM_ICON", False), 0,
                         2 + 64 * 64, False, AnyPropertyType, &type, &format, &count, &left, &data),
      Success);
  ASSERT_EQ(count, 2u + 64 * 64);
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  EXPECT_EQ(values[0], 64u);
  EXPECT_EQ(values[1], 64u);
  // Index 2 + 32*64 + 32 is row 32, column 32, the centre pixel; its top byte is alpha, and 0xff
  // is opaque.
  EXPECT_EQ((values[2 + 32 * 64 + 32] >> 24) & 0xffu, 0xffu);
  XFree(data);
}

TEST_F(WindowTest, CloseRequestDestroysTheWindowAndEndsTheLoop) {
  testing::after(50, [this] { send_close_request(tool.window.interp()); });
  tool.window.thread().run_loop();
  // No main windows left means that the request destroyed the window as well as ending the loop.
  EXPECT_EQ(Tk_GetNumMainWindows(), 0);
}
#endif

TEST_F(WindowTest, AFailingHandlerEndsOnlyItself) {
  int calls = 0;
  tool.window.interp().create_command("failing_handler", [&calls](tk::CommandArgs) -> tk::Obj {
    ++calls;
    throw std::runtime_error("handler failed");
  });
  // The click then calls the failing handler in place of the button's usual command.
  ask({".begin", "configure", "-command", "failing_handler"});
  // A click runs the command from the event loop, as a user's press does.
  testing::after(20, [this] {
    // Tk's button bindings invoke on release only for a button that the pointer has entered, hence
    // the <Enter> before the press.
    ask({"event", "generate", ".begin", "<Enter>"});
    ask({"event", "generate", ".begin", "<ButtonPress-1>", "-x", 5, "-y", 5});
    ask({"event", "generate", ".begin", "<ButtonRelease-1>", "-x", 5, "-y", 5});
  });
  // The throwing handler does not end the loop, so this timer does.
  testing::after(300, [this] { tool.window.thread().end_loop(); });
  tool.window.thread().run_loop();
  EXPECT_EQ(calls, 1);
  // Tk's background-error dialog would show up as a child of the root window.
  EXPECT_EQ(ask({"winfo", "children", "."}).find("bgerror"), std::string::npos);
  EXPECT_EQ(ask({"winfo", "exists", ".begin"}), "1");
}

}  // namespace
}  // namespace talvenor
