#include <gtest/gtest.h>
#include <tk.h>

#include <chrono>
#include <future>
#include <string>

#ifndef _WIN32
#include <X11/Xatom.h>
#endif

#include "jpeg/jpeg_file.hpp"
#include "support/temporary_folder.hpp"
#include "support/tk_timer.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

using namespace std::chrono_literals;

class ScaledWindow {
 public:
  std::string ask(std::initializer_list<tk::Obj> words) { return tool.window.call(words).str(); }
  int number(std::initializer_list<tk::Obj> words) { return std::stoi(ask(words)); }
  const WindowScale& scale() const { return tool.scale; }

  // The window keeps the design's layout at its scale: its size, the drawing area below the
  // band, and four buttons each of whose labels shows whole beside its neighbours.
  void expect_the_design() {
    EXPECT_EQ(number({"winfo", "width", "."}), scale().px(600));
    EXPECT_EQ(number({"winfo", "height", "."}), scale().px(800));
    const std::string area = tool.canvas.path();
    EXPECT_EQ(number({"winfo", "y", area}), scale().px(100));
    EXPECT_EQ(number({"winfo", "width", area}), scale().px(600));
    EXPECT_EQ(number({"winfo", "height", area}), scale().px(700));
    int last_text_end = 0;
    for (const char* button : {".load", ".begin", ".clear", ".quit"}) {
      SCOPED_TRACE(button);
      const int x = number({"winfo", "x", button});
      const int width = number({"winfo", "width", button});
      const int text = number(
          {"font", "measure", ask({button, "cget", "-font"}), ask({button, "cget", "-text"})});
      EXPECT_EQ(number({"winfo", "y", button}), scale().px(12));
      EXPECT_GE(x, last_text_end) << "the button covers the label before it";
      EXPECT_LE(x + width, scale().px(600));
      last_text_end = x + (width + text) / 2;
    }
    const int label_middle =
        number({"winfo", "y", ".path"}) + number({"winfo", "height", ".path"}) / 2;
    EXPECT_NEAR(label_middle, scale().px(71), 1);
  }

  WordCloudTool tool;
};

class AtDisplayScaling : public ::testing::TestWithParam<int> {};

// The display's resolution as Tk finds it at start; the screen of the tests may be too small
// for the larger ones, which then also shrink to fit it.
TEST_P(AtDisplayScaling, KeepsTheDesignsLayout) {
  ScaledWindow window;
  window.ask({"tk", "scaling", GetParam() / 72.0});
  window.tool.build_window();
  window.tool.window.update();
  const int screen_height = window.number({"winfo", "screenheight", "."});
  EXPECT_NEAR(window.scale().factor, std::min(GetParam() / 96.0, screen_height / 840.0), 1e-9);
  window.expect_the_design();
}

INSTANTIATE_TEST_SUITE_P(DotsPerInch, AtDisplayScaling, ::testing::Values(96, 120, 144, 192));

#ifndef _WIN32
// The desktop's work area on the root window for as long as it lives, as a desktop's panel
// sets it.
class WorkArea {
 public:
  WorkArea(tk::Interpreter& interp, std::initializer_list<long> area)
      : display_(Tk_Display(Tk_MainWindow(interp.get()))),
        root_(RootWindow(display_, 0)),
        property_(XInternAtom(display_, "_NET_WORKAREA", False)) {
    const std::vector<long> values(area);
    XChangeProperty(display_, root_, property_, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
    XSync(display_, False);
  }
  ~WorkArea() {
    XDeleteProperty(display_, root_, property_);
    XSync(display_, False);
  }
  WorkArea(const WorkArea&) = delete;
  WorkArea& operator=(const WorkArea&) = delete;

 private:
  Display* display_;
  Window root_;
  Atom property_;
};

// A panel leaves 700 pixels of height: the window, its frame and the picture it shows shrink
// to fit whole; the picture file keeps its 600x700.
TEST(WorkAreaFit, ShrinksTheWindowAndThePictureItShows) {
  ScaledWindow window;
  const WorkArea panel(window.tool.window.interp(), {0, 24, 1280, 700});
  window.tool.build_window();
  window.tool.window.update();
  ASSERT_NEAR(window.scale().factor, 700.0 / 840, 1e-9);
  window.expect_the_design();
  EXPECT_GE(window.number({"winfo", "rooty", "."}), 24);
  EXPECT_LE(window.number({"winfo", "rooty", "."}) + window.scale().px(800), 24 + 700);

  testing::TemporaryFolder folder;
  const auto picture = folder / "cloud_词云.jpg";
  jpeg::write_file(picture, {600, 700, std::vector<std::uint8_t>(600 * 700 * 3, 200)});
  auto job = std::async(std::launch::async, [&] { window.tool.place_image(picture); });
  testing::when([&] { return job.wait_for(0s) == std::future_status::ready; },
                [&] { window.tool.window.thread().end_loop(); });
  window.tool.window.thread().run_loop();
  job.get();
  ASSERT_NE(window.tool.image, nullptr);
  EXPECT_EQ(window.number({"image", "width", window.tool.image->name()}), window.scale().px(600));
  EXPECT_EQ(window.number({"image", "height", window.tool.image->name()}), window.scale().px(700));
  EXPECT_EQ(jpeg::read_file(picture).height, 700);
}

TEST(WorkAreaFit, ChangesNothingWhereTheWindowFits) {
  ScaledWindow window;
  const WorkArea panel(window.tool.window.interp(), {0, 0, 1280, 990});
  window.tool.build_window();
  window.tool.window.update();
  EXPECT_EQ(window.scale().factor, 1);
  EXPECT_EQ(window.ask({"wm", "geometry", "."}).substr(0, 7), "600x800");
}
#endif

}  // namespace
}  // namespace talvenor
