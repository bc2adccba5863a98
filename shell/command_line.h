// MvnRun's command line.
//
//   MvnRun [options] APPFILE
//
// Options: --headless, --print-log FILE, --error-log FILE, --answers FILE,
// --print-dir DIR, --script FILE, --clock "YYYY-MM-DD HH:MM:SS",
// --program FILE (run a program file from disk instead of an application
// file), --verbose, --help, --version. "--" ends the options. Words after APPFILE are
// ignored, as they always were.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mvn {

struct CommandLine {
  std::string app_file;        // empty when none was named; Windows-1252
  std::string program_file;    // --program; Windows-1252
  std::string print_log_file;  // --print-log: final Print Log text written at exit
  std::string error_log_file;  // --error-log: final Error Log text written at exit
  std::string answers_file;    // --answers: scripted answers for boxes and dialogs
  std::string print_dir;       // --print-dir: where the PDF printer writes (a host path)
  std::string script_file;     // --script: scripted user input
  std::string clock_start;     // --clock: a simulated clock starting at this local time
  bool headless = false;       // asked for, or implied by the lack of a display
  bool verbose = false;        // the host's own diagnostics to standard error
  bool help = false;
  bool version = false;
};

// Exit statuses of MvnRun. A fatal exit ends the process with 4095, which
// the shell sees as 255 (only the low 8 bits of a status survive).
enum ExitStatus : int {
  kExitSuccess = 0,       // every run ended normally
  kExitRunFailed = 1,     // a run failed with an error (or was aborted)
  kExitUnusable = 2,      // unusable command line, or "Invalid file format."
  kExitScriptStuck = 3,   // an input script line could not be carried out, or a
                          // headless FormWait had no input left
};

// Parses the arguments that follow the program name. `has_display` says
// whether a display is available; without one the run is headless. The
// application and program file names (UTF-8) come out in Windows-1252; a name
// that Windows-1252 cannot hold makes the command line unusable. Returns
// false and sets `error` for an unusable command line.
bool ParseCommandLine(std::span<const std::string_view> args, bool has_display, CommandLine& out,
                      std::string& error);

// The local time of --clock ("YYYY-MM-DD HH:MM:SS") in seconds since 1970;
// nothing when the text is not such a time.
std::optional<long long> ClockStartSeconds(std::string_view text);

// The text --help prints.
std::string CommandLineUsage();

}  // namespace mvn
