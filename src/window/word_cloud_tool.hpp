#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "production/job_drawing.hpp"
#include "threads/job_thread.hpp"
#include "tk/main_window.hpp"
#include "tk/photo.hpp"
#include "tk/variable.hpp"
#include "tk/widget.hpp"
#include "window/window_scale.hpp"

namespace talvenor {

// The application: one window with its control band (Load File, BEGIN, CLEAR, QUIT and
// the path label) and the drawing area below it. Its fields are used on the window
// thread only; word-cloud jobs reach the window through window.thread().
class WordCloudTool {
 public:
  WordCloudTool();

  // Sets the window up, builds the controls, starts the warm-up of the jobs (see
  // start_job_warm_up) and runs the event loop until it ends.
  void window_init();
  // window_init up to the window built: not drawn yet, no warm-up of the jobs, no loop.
  void build_window();
  // What window_init does once the window is drawn: starts the warm-up of the jobs (see
  // start_job_warm_up) and opens the fonts of their waiting text and notices, so that the
  // first BEGIN costs what later ones do.
  void prepare_for_jobs();

  // Each builds its control(s) with its command handler.
  void load();
  void begin();
  void clear();
  void exit();

  // Document text of `file` (UTF-8 path); fails on no document.
  std::string read_file(const std::optional<std::string>& file) const;
  // A word-cloud job's body, run on a job thread: the picture of `file` is written into
  // `working_directory`, the program's working directory when the job began.
  void wordcloud(const std::optional<std::string>& file,
                 const std::filesystem::path& working_directory);
  // Shows the picture file in the drawing area and keeps it in `image`.
  void place_image(const std::filesystem::path& file);

  // Gives a canvas the standard set-up of the drawing area.
  void set_up_drawing_area(const tk::Widget& area);
  // Destroys the drawing area and everything on it and puts a fresh one in its place.
  void replace_drawing_area();

  tk::MainWindow window;
  tk::Widget canvas;
  std::optional<std::string> file_name;  // empty: nothing chosen yet; "": a cancelled choice
  tk::Variable file_name_var;
  std::unique_ptr<tk::Photo> image;
  std::shared_ptr<const threads::JobThread> begin_th;
  // How much larger or smaller than its design the window is drawn: set by build_window before
  // any job starts and never changed after, so job threads read it too.
  WindowScale scale;

 private:
  std::optional<JobDrawingFonts> job_drawing_fonts_;

  tk::Widget new_canvas();
  // Builds a springgreen push button in the control band whose command runs `handler`.
  void make_button(const std::string& path, const std::string& text, double relx,
                   const std::string& command_name, std::function<void()> handler);
};

}  // namespace talvenor
