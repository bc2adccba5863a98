/*
 * Parses mvnpack's command line into PackOptions, and supplies its usage text and the --options
 * number parser. ParsePackOptions walks the arguments once. Non-option words become program files,
 * single-value options go to their string through ValueTarget, and repeatable ones are appended
 * through ListTarget. After the walk it checks the chosen mode and its required arguments. --help
 * returns at once, before any later argument is looked at.
 */
#include "cli/pack_options.h"

#include <charconv>
#include <string_view>

namespace mvn {
namespace {

// Options that take a value, and where the value goes.
std::string* ValueTarget(std::string_view name, PackOptions& options) {
  // Returning a pointer into `options` lets the parser store any value option with the same code;
  // nullptr means the name is not a single-value option.
  if (name == "-o" || name == "--output") return &options.output;
  if (name == "--list") return &options.list_file;
  if (name == "--icon") return &options.icon_file;
  if (name == "--title") return &options.title;
  if (name == "--font") return &options.font;
  if (name == "--options") return &options.options_text;
  if (name == "--start") return &options.start;
  return nullptr;
}

// Options that may be given more than once, each time naming a program.
std::vector<std::string>* ListTarget(std::string_view name, PackOptions& options) {
  if (name == "--resident") return &options.resident;
  if (name == "--protect") return &options.protect;
  if (name == "--tokenize") return &options.tokenize;
  return nullptr;
}

}  // namespace

const char* PackUsage() {
  return "Usage: mvnpack [options] -o OUT.mva PROGRAM.mvn...\n"
         "       mvnpack --list FILE.mva\n"
         "\n"
         "Packs Morvane programs into an application file. Each program is stored\n"
         "under its file name in lower case (\".mvn\" is added when the name has no\n"
         "period); names must be 8.3 names. Line feeds not preceded by a carriage\n"
         "return are stored as CR LF. A source may hold at most 32767 bytes, in\n"
         "the form it is stored in.\n"
         "\n"
         "Options:\n"
         "  -o, --output FILE   the application file to write\n"
         "  --title TEXT        frame title (at most 31 characters; default: none)\n"
         "  --font FONT         default font (at most 41 characters; default: Helv-8)\n"
         "  --options N         window option flags, decimal or 0x.. (default: 0x03)\n"
         "                        1 Ctrl+C aborts inside dialogs, 2 frame shown,\n"
         "                        4 minimized, 8 maximized, 16 fixed size,\n"
         "                        32 no minimize box\n"
         "  --start NAME        the program that starts (default: the first given)\n"
         "  --resident NAME     keep this program in memory once loaded (repeatable)\n"
         "  --protect NAME      store this program's text scrambled (repeatable)\n"
         "  --tokenize NAME     store this program tokenized and scrambled (repeatable)\n"
         "  --icon FILE         a 32 x 32 BMP or ICO file (default: a built-in icon)\n"
         "  --list FILE         print an application file's header and directory, with\n"
         "                      each program's form: plain, protected or tokenized\n"
         "  --help              print this text\n"
         "\n"
         "Exit status: 0 success, 1 bad input, 2 bad command line.\n";
}

// The whole text must be digits, decimal or after "0x"/"0X". "0x1F" gives 31 and "255" is
// accepted, while "256", "", "0x", "-1" and " 3" are all rejected. `flags` is written only on
// success.
bool ParseOptionFlags(const std::string& text, std::uint8_t& flags) {
  std::string_view digits(text);
  int base = 10;
  if (digits.starts_with("0x") || digits.starts_with("0X")) {
    digits.remove_prefix(2);
    base = 16;
  }
  unsigned value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (digits.empty() || error != std::errc() || stop != end || value > 255) return false;
  flags = static_cast<std::uint8_t>(value);
  return true;
}

bool ParsePackOptions(const std::vector<std::string>& args, PackOptions& options, std::string& why) {
  bool options_done = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Empty words, a lone "-" and everything after "--" are taken as program files.
    if (options_done || arg.empty() || arg[0] != '-' || arg == "-") {
      options.programs.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      options.mode = PackMode::kHelp;
      return true;
    }
    // "--name=value" or "--name value".
    std::string name = arg;
    std::string value;
    bool has_value = false;
    // The "=" form is split only for long options, so "-o=x" is looked up whole and rejected as
    // unknown. "--title=" gives an empty value that still counts as given.
    if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      has_value = true;
    }
    std::string* target = ValueTarget(name, options);
    std::vector<std::string>* list = ListTarget(name, options);
    if (target == nullptr && list == nullptr) {
      why = "unknown option " + name;
      return false;
    }
    // The next word is taken as the value even when it starts with '-': "--title --help" sets the
    // title to "--help".
    if (!has_value) {
      if (i + 1 >= args.size()) {
        why = "option " + name + " needs a value";
        return false;
      }
      value = args[++i];
    }
    // A repeated single-value option keeps its last value; list options collect every value.
    if (target != nullptr) {
      *target = value;
    } else {
      list->push_back(value);
    }
  }

  // --list excludes only -o and program files; other settings are accepted and then ignored in
  // list mode.
  if (!options.list_file.empty()) {
    if (!options.output.empty() || !options.programs.empty()) {
      why = "--list takes only the application file to list";
      return false;
    }
    options.mode = PackMode::kList;
    return true;
  }
  // Pack mode needs an output file and at least one program; the mode itself is left as it was.
  if (options.output.empty()) {
    why = "no output file given (-o OUT.mva)";
    return false;
  }
  if (options.programs.empty()) {
    why = "no program files given";
    return false;
  }
  return true;
}

}  // namespace mvn
