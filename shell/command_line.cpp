// Parsing MvnRun's command line.
#include "shell/command_line.h"

#include <cstdio>
#include <ctime>

#include "platform/host/codepage_1252.h"

namespace mvn {
namespace {

// The options that take a value, and where the value goes.
std::string* ValueOption(std::string_view name, CommandLine& line) {
  // Maps an option name to the CommandLine field its value fills; nullptr means the option takes
  // no value or is unknown, and the flag branch of ParseCommandLine handles it.
  if (name == "--print-log") return &line.print_log_file;
  if (name == "--error-log") return &line.error_log_file;
  if (name == "--answers") return &line.answers_file;
  if (name == "--script") return &line.script_file;
  if (name == "--program") return &line.program_file;
  if (name == "--print-dir") return &line.print_dir;
  if (name == "--clock") return &line.clock_start;
  return nullptr;
}

}  // namespace

// Builds into a local CommandLine and moves it into out only on success, so out is untouched by a
// failed parse. Without a display, headless starts true, and no option can turn it off.
bool ParseCommandLine(std::span<const std::string_view> args, bool has_display, CommandLine& out,
                      std::string& error) {
  CommandLine line;
  line.headless = !has_display;
  bool options_ended = false;
  bool app_named = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    // A word is positional once "--" has been seen, when it is empty, when it does not start with
    // '-', or when it is exactly "-". Only the first positional word sets app_file. An empty first
    // word still counts as naming the application, so it later conflicts with --program.
    if (options_ended || arg.empty() || arg.front() != '-' || arg == "-") {
      // The first word names the application file; the rest is ignored.
      if (!app_named) line.app_file = std::string(arg);
      app_named = true;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    std::string_view name = arg;
    std::string_view value;
    bool inline_value = false;
    // The split is at the first '=': "--print-log=out.txt" gives the name "--print-log" and the
    // value "out.txt", while "--verbose=1" is refused below as a value given to a flag.
    if (std::size_t equals = arg.find('='); equals != std::string_view::npos) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
      inline_value = true;
    }
    if (std::string* target = ValueOption(name, line)) {
      // Without '=', the next argument is taken whole as the value, even if it starts with '-':
      // "--answers --verbose" names the answers file "--verbose". i moves past it, and a repeated
      // option overwrites the earlier value.
      if (!inline_value) {
        if (i + 1 >= args.size()) {
          error = std::string(name) + " needs a file name";
          return false;
        }
        value = args[++i];
      }
      // An empty value, as in "--script=" or an empty next argument, is refused like a missing
      // one.
      if (value.empty()) {
        error = std::string(name) + " needs a file name";
        return false;
      }
      *target = std::string(value);
      continue;
    }
    if (inline_value) {
      error = "option " + std::string(name) + " takes no value";
      return false;
    }
    if (name == "--headless") {
      line.headless = true;
    } else if (name == "--verbose") {
      line.verbose = true;
    } else if (name == "--help" || name == "-h") {
      line.help = true;
    } else if (name == "--version") {
      line.version = true;
    } else {
      error = "unknown option " + std::string(arg);
      return false;
    }
  }
  // Checked after the loop, so only the last --clock given is validated and kept.
  if (!line.clock_start.empty() && !ClockStartSeconds(line.clock_start)) {
    error = "--clock needs a local time written YYYY-MM-DD HH:MM:SS";
    return false;
  }
  // app_named is used rather than app_file, so an empty positional word also conflicts with
  // --program.
  if (!line.program_file.empty() && app_named) {
    error = "--program runs without an application file; name only one of them";
    return false;
  }
  // The application and program files are named as the runtime names files,
  // in Windows-1252; the command line gives them in the terminal's UTF-8.
  for (std::string* name : {&line.app_file, &line.program_file}) {
    // The name is converted to Windows-1252 and back; if the round trip does not give the same
    // UTF-8, some character has no Windows-1252 form and the name is refused. Empty names pass
    // unchanged.
    const std::string dos = Utf8To1252(*name);
    if (Utf8From1252(dos) != *name) {
      error = "the file name " + *name +
              " cannot be represented in Windows-1252, the character set of the runtime's "
              "file names; rename it, or name it through a link whose name can be";
      return false;
    }
    *name = dos;
  }
  out = std::move(line);
  return true;
}

std::optional<long long> ClockStartSeconds(std::string_view text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  char end = 0;
  const std::string copy(text);
  // Exactly six conversions are required. Any character after the seconds fills end and makes the
  // count seven, so trailing text is refused, and the widths cap the year at four digits and the
  // other fields at two.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &end) != 6)
    return std::nullopt;
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 lets mktime decide whether daylight saving time applies at that local time.
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  // mktime rolls a 31 February over; such a date is refused.
  if (when == static_cast<std::time_t>(-1) || local.tm_mday != day || local.tm_mon != month - 1 ||
      local.tm_hour != hour || local.tm_min != minute)
    return std::nullopt;
  return static_cast<long long>(when);
}

// The exit statuses listed here are the ExitStatus values, plus 255 for the fatal exit code 4095
// reduced to its low 8 bits.
std::string CommandLineUsage() {
  return "Usage: MvnRun [options] APPFILE\n"
         "Runs the Morvane application in APPFILE, starting with its start program.\n"
         "\n"
         "Options:\n"
         "  --headless         show no window: the Print Log goes to standard output,\n"
         "                     the Error Log to standard error, message boxes are\n"
         "                     answered with their default button (implied when\n"
         "                     neither DISPLAY nor WAYLAND_DISPLAY is set)\n"
         "  --print-log FILE   at exit, write the final Print Log text to FILE\n"
         "  --error-log FILE   at exit, write the final Error Log text to FILE\n"
         "  --answers FILE     answers for message boxes and dialogs, one per line\n"
         "                     (a number or OK, CANCEL, ABORT, RETRY, IGNORE, YES, NO,\n"
         "                     then optionally a text for the dialog's edit field)\n"
         "  --script FILE      act as the user, one line an action: click FORM ITEM,\n"
         "                     dblclick FORM ITEM, type TEXT, key NAME, menu PATH,\n"
         "                     wait MS,\n"
         "                     wait idle, answer ANSWER, snapshot FILE.png (see the\n"
         "                     README); a line that cannot be carried out ends the\n"
         "                     run with exit status 3\n"
         "  --program FILE     run the program file FILE without an application file\n"
         "  --clock TIME       run on a simulated clock starting at the local TIME\n"
         "                     (\"YYYY-MM-DD HH:MM:SS\"): time stands still while\n"
         "                     work is done and jumps to the next timer when the\n"
         "                     runtime would wait, so scheduled commands run at once\n"
         "  --print-dir DIR    write printed documents as PDF files into DIR (when the\n"
         "                     printer is the PDF printer, as on a fresh machine)\n"
         "  --verbose          write the window system's own warnings to standard\n"
         "                     error (MVN_DEBUG_LOG=FILE writes them to FILE);\n"
         "                     without it they are not shown\n"
         "  --help             show this text and end\n"
         "  --version          show the version and end\n"
         "\n"
         "Exit status: 0 every run ended normally; 1 a run failed; 2 the command line\n"
         "is unusable or the application file is not one (\"Invalid file format.\");\n"
         "3 an input script line could not be carried out, or a headless FormWait\n"
         "had no input left to wait for;\n"
         "255 after a fatal error (the runtime's fatal exit code 4095, of which only\n"
         "the low 8 bits reach the shell).\n";
}

}  // namespace mvn
