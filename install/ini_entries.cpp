/*
 * Writes the [inifiles] entries with WritePrivateProfileString. The file and section chosen by a
 * "0" line hold until the next such line, and entry lines before a complete choice are skipped.
 * For example, "0,app.ini,Paths" followed by "1,Title,'App'" writes Title="App" into [Paths] of
 * app.ini.
 */
#include "install/ini_entries.h"

#include <algorithm>
#include <string>

#include "platform/kernel/profile.h"

void WriteIniEntries(const ScriptImage& script) {
  std::string file, section;
  for (std::size_t line = FindSection(script, "inifiles"); line != kNoLine; line = NextLine(script, line)) {
    std::string second = GetField(script, line, 2).value_or("");
    std::string third = GetField(script, line, 3).value_or("");
    if (GetField(script, line, 1).value_or("") == "0") {
      file = std::move(second);
      section = std::move(third);
    } else if (!file.empty() && !section.empty()) {
      std::replace(third.begin(), third.end(), '\'', '"');
      WritePrivateProfileString(section.c_str(), second.c_str(), third.c_str(), file.c_str());
    }
  }
}
