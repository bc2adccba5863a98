// The installer's state for one run: the script, the paths and the options
// the user chose.
#pragma once

#include <array>
#include <string>

#include "install/install_script.h"
#include "install/path_spec.h"
#include "platform/win_types.h"

struct InstallOption {
  bool selected = false;
  unsigned kilobytes = 0;
};

inline constexpr int kOptionCount = 5;  // the base part and four check boxes

struct Installer {
  ScriptImage script;
  InstallPaths paths;
  std::array<InstallOption, kOptionCount> options;
  int option_lines = 0;  // lines of [buttons], at most kOptionCount
  HWND main_window = 0;
};

// Fills the options from [buttons]: per line, selected when field 1 is "1",
// the size in kilobytes the decimal number of field 2.
void ReadOptions(Installer& installer);
// The sum of the sizes of the selected parts, the base part included.
unsigned SelectedKilobytes(const Installer& installer);
// An option digit ("0" to "4") that names a selected option.
bool OptionDigitSelected(const Installer& installer, char digit);

// A line of [app.tree]: "#name=destination" (or "#name,destination"):
// the section that lists a file group (its fifth character is the option
// digit) and the destination spec. False for a line that names no group.
struct FileGroupLine {
  std::string section;      // the name without "#"
  char option_digit = 0;
  std::string destination;
};
bool ReadFileGroupLine(const ScriptImage& script, std::size_t line, FileGroupLine* group);
