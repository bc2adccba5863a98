// Starting the runtime: the application file, the frame, the predefined
// Logs, the defaults, the system timer and the start program's run.
#pragma once

#include <functional>
#include <string>

#include "platform/win_types.h"
#include "runtime/application_file.h"

namespace mvn {

struct StartOptions {
  // The application file as named on the command line (a DOS or host name).
  std::string app_file;
  // Instead of an application file: a program file on disk, run as the
  // start program with the frame shown.
  std::string program_file;
  // How the frame is shown when the application does not say otherwise.
  int show_command = SW_SHOWNORMAL;
  HINSTANCE instance = 1;
};

enum class StartResult {
  kStarted,      // the start program has run (successfully or not)
  kInvalidFile,  // "Invalid file format." was shown; the process ends
  kNoMemory,     // "Not enough memory." was shown; the process ends
};

// Start-up work of the language and the tools that come later; a hook left
// empty is skipped. A hook that returns false fails the start with "Not
// enough memory.".
struct StartHooks {
  // The symbol table, the heap and the names table.
  std::function<bool()> init_language;
  // The tables of the tools (the Menu table, the default font).
  std::function<bool()> init_tools;
};
StartHooks& StartCommandHooks();

// Starts the runtime and runs the start program. The report host must be
// installed before.
StartResult StartRuntime(const StartOptions& options);

// The open application file and its program directory (none with
// --program or before start-up).
ByteSource* OpenApplicationFile();
const ApplicationDirectory* ProgramDirectory();
// The 8 x 8 brush of alternating pixels used for dotted drawing.
HBRUSH PatternBrush();

// The start command of a program: RUN"name".
std::string StartCommandText(std::string_view program_name);

// Frees what start-up made (at the end of the shutdown): the program
// directory, the application file, the pattern brush and its bitmap.
void FreeStartResources();

}  // namespace mvn
