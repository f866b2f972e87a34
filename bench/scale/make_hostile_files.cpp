// make_hostile_files FOLDER: writes the hostile documents into FOLDER and prints one line for
// each: its path, a tab, and the sentence that refusing it must give.

#include <iostream>

#include "hostile_files.hpp"
#include "platform/utf8_path.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_hostile_files FOLDER\n";
    return 2;
  }
  try {
    const auto folder = talvenor::platform::path_from_utf8(argv[1]);
    std::filesystem::create_directories(folder);
    for (const auto& file : talvenor::testing::hostile_documents(folder)) {
      std::cout << talvenor::platform::path_to_utf8(file.path) << '\t' << file.message << '\n';
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
