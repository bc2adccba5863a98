// The command line of mvnpack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mvn {

enum class PackMode { kPack, kList, kHelp };

struct PackOptions {
  PackMode mode = PackMode::kPack;
  std::string output;                 // -o
  std::string list_file;              // --list
  std::string icon_file;              // --icon; empty: the default icon
  std::string title;                  // --title
  std::string font = "Helv-8";        // --font
  std::string options_text;           // --options as given; empty: the default flags
  std::string start;                  // --start, as given
  std::vector<std::string> resident;  // --resident, as given
  std::vector<std::string> protect;   // --protect, as given
  std::vector<std::string> tokenize;  // --tokenize, as given
  std::vector<std::string> programs;  // the program files
};

// Exit codes of mvnpack.
enum PackExit { kExitOk = 0, kExitBadInput = 1, kExitUsage = 2 };

// Parses argv (without the program name). On a usage error returns false and
// puts the reason in `why`.
bool ParsePackOptions(const std::vector<std::string>& args, PackOptions& options, std::string& why);

// Parses the --options value: decimal or 0x hexadecimal, 0 to 255.
bool ParseOptionFlags(const std::string& text, std::uint8_t& flags);

// The --help text.
const char* PackUsage();

}  // namespace mvn
