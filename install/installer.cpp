/*
 * Reads the script's option lines and [app.tree] group lines into the installer's state.
 * ReadOptions must run before SelectedKilobytes or OptionDigitSelected give meaningful answers,
 * since both only read the options array it fills.
 */
#include "install/installer.h"

#include <string>

void ReadOptions(Installer& installer) {
  // Clearing first means that when [buttons] has fewer than kOptionCount lines, the remaining
  // options stay unselected with size 0.
  installer.options = {};
  installer.option_lines = 0;
  for (std::size_t line = FindSection(installer.script, "buttons");
       line != kNoLine && installer.option_lines < kOptionCount; line = NextLine(installer.script, line)) {
    InstallOption& option = installer.options[static_cast<std::size_t>(installer.option_lines++)];
    option.selected = GetField(installer.script, line, 1).value_or("") == "1";
    unsigned size = 0;
    for (char c : GetField(installer.script, line, 2).value_or("")) {
      // Digits end at the first non-digit. Once the value passes 6553, further digits are dropped:
      // "70000" goes 7, 70, 700, 7000 and then stops at 7000.
      if (c < '0' || c > '9' || size > 6553) break;  // the size is a 16-bit word
      size = size * 10 + static_cast<unsigned>(c - '0');
    }
    option.kilobytes = size;
  }
}

unsigned SelectedKilobytes(const Installer& installer) {
  unsigned total = 0;
  for (const InstallOption& option : installer.options)
    if (option.selected) total += option.kilobytes;
  return total;
}

bool OptionDigitSelected(const Installer& installer, char digit) {
  // Only '0' to '4' index the array; any other character, including the 0 stored for a short group
  // name, counts as not selected.
  return digit >= '0' && digit < '0' + kOptionCount &&
         installer.options[static_cast<std::size_t>(digit - '0')].selected;
}

bool ReadFileGroupLine(const ScriptImage& script, std::size_t line, FileGroupLine* group) {
  // The name is the key of a "#name=destination" line, else the first field.
  const bool keyed = GetField(script, line, 0).has_value();
  const std::string name = GetField(script, line, keyed ? 0 : 1).value_or("");
  if (name.empty() || name[0] != '#') return false;
  group->section = name.substr(1);
  // The index counts the "#": "#grp2" gives '2'. Names under five characters get 0.
  group->option_digit = name.size() >= 5 ? name[4] : 0;
  group->destination = GetField(script, line, keyed ? 1 : 2).value_or("");
  return true;
}
