// make_chat_text FILE MEGABYTES: writes a chat export of about MEGABYTES megabytes (a header
// line per message, Chinese mixed with English and numbers) to FILE, a message at a time.

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/utf8_path.hpp"
#include "scale_text.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_chat_text FILE MEGABYTES\n";
    return 2;
  }
  try {
    const std::uint64_t bytes = std::stoull(argv[2]) << 20;
    std::ofstream out(talvenor::platform::path_from_utf8(argv[1]), std::ios::binary);
    talvenor::bench::ChatTextSource source;
    std::string buffer;
    for (std::uint64_t written = 0; written < bytes && out;) {
      while (buffer.size() < (1 << 20)) buffer += source.next_message();
      out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      written += buffer.size();
      buffer.clear();
    }
    if (!out) throw std::runtime_error(std::string("could not write ") + argv[1]);
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
