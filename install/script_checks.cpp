/*
 * Scans the parsed script for text that would lead a write out of its place or break a Program
 * Manager command or a WIN.INI key. Each check returns the first such text as the script writes
 * it. The script is only read.
 */
#include "install/script_checks.h"

#include <algorithm>
#include <cctype>

#include "install/installer.h"
#include "install/path_spec.h"

namespace {

bool Holds(std::string_view text, std::string_view characters) {
  return text.find_first_of(characters) != std::string_view::npos;
}

bool IsPlainName(std::string_view name) {
  // "demo.ini" passes; "", ".", "..", "..\demo.ini" and "C:x" fail.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> FirstEscapingPath(const ScriptImage& script) {
  // Only a library directory written as W: followed by a path is tested, and the rest after those
  // two characters must stay below: "W:MVNLIB" passes and "W:..\..\MVNLIB" is returned.
  if (auto libdir = GetReference(script, "data.libdir");
      libdir && libdir->size() >= 2 && (*libdir)[0] == 'W' && (*libdir)[1] == ':' &&
      !IsRelativeBelow(libdir->substr(2)))
    return *libdir;
  for (std::size_t line = FindSection(script, "app.tree"); line != kNoLine; line = NextLine(script, line)) {
    FileGroupLine group;
    if (!ReadFileGroupLine(script, line, &group)) continue;
    // A group's destination is tested before its files, so a bad destination is reported even when
    // its file section is fine.
    if (!IsInstalledSpec(group.destination)) return group.destination;
    for (std::size_t file = FindSection(script, group.section); file != kNoLine; file = NextLine(script, file)) {
      const std::string source = GetField(script, file, 1).value_or("");
      if (!IsSourceSpec(source)) return source;
    }
  }
  for (std::size_t line = FindSection(script, "inifiles"); line != kNoLine; line = NextLine(script, line)) {
    // Only lines whose first field is "0" name an INI file; the others, such as "x,path,...", are
    // its entries.
    if (GetField(script, line, 1).value_or("") != "0") continue;
    const std::string file = GetField(script, line, 2).value_or("");
    if (!IsPlainName(file)) return file;
  }
  return std::nullopt;
}

std::optional<std::string> FirstBrokenCommandText(const ScriptImage& script) {
  // Titles are quoted in the additem command, so commas and parentheses are allowed there but not
  // in the unquoted group, command and icon fields.
  constexpr std::string_view kArgumentBreakers = "[](),\"";
  constexpr std::string_view kTitleBreakers = "[]\"";
  for (std::size_t line = FindSection(script, "progman.groups"); line != kNoLine; line = NextLine(script, line)) {
    const std::string group = GetField(script, line, 1).value_or("");
    if (Holds(group, kArgumentBreakers)) return group;
    // Items are read from the section named like the group, as AddItems reads them.
    for (std::size_t item = FindSection(script, group); item != kNoLine; item = NextLine(script, item)) {
      const std::string title = GetField(script, item, 2).value_or("");
      if (Holds(title, kTitleBreakers)) return title;
      for (int field : {3, 4}) {
        const std::string text = GetField(script, item, field).value_or("");
        if (Holds(text, kArgumentBreakers)) return text;
      }
    }
  }
  for (std::size_t line = FindSection(script, "Extensions"); line != kNoLine; line = NextLine(script, line)) {
    const std::string extension = GetField(script, line, 2).value_or("");
    // An empty extension is refused as well.
    const bool plain = !extension.empty() && std::all_of(extension.begin(), extension.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    if (!plain) return extension;
  }
  return std::nullopt;
}
