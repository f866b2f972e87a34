// Writes a picture to the path it is given and, with the temporary written but not yet renamed,
// prints "written" and waits to be ended from outside, as the program's job would be.
#include <chrono>
#include <cstdio>
#include <thread>

#include "jpeg/jpeg_file.hpp"
#include "platform/termination.hpp"
#include "platform/utf8_path.hpp"
#include "synthetic_image.hpp"

int main(int argc, char** argv) {
  using namespace talvenor;
  if (argc != 2) return 2;
  platform::on_termination_request(jpeg::remove_files_in_flight);
  jpeg::write_file(platform::path_from_utf8(argv[1]), jpeg::synthetic_image(64, 48), [] {
    std::puts("written");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
  });
  return 1;
}
