#pragma once

#include <string>
#include <vector>

namespace talvenor::platform {

// The program's command-line arguments as UTF-8, the program's name first. On Windows they
// are read from the wide command line (main's argv is in the local code page there, which
// cannot hold every file name); elsewhere they are argv as given.
std::vector<std::string> utf8_arguments(int argc, char** argv);

}  // namespace talvenor::platform
