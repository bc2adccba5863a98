#include "install/script_checks.h"

#include "install/installer.h"
#include "install/path_spec.h"

namespace {

bool IsPlainName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string_view::npos;
}

}  // namespace

std::optional<std::string> FirstEscapingPath(const ScriptImage& script) {
  if (auto libdir = GetReference(script, "data.libdir");
      libdir && libdir->size() >= 2 && (*libdir)[0] == 'W' && (*libdir)[1] == ':' &&
      !IsRelativeBelow(libdir->substr(2)))
    return *libdir;
  for (std::size_t line = FindSection(script, "app.tree"); line != kNoLine; line = NextLine(script, line)) {
    FileGroupLine group;
    if (!ReadFileGroupLine(script, line, &group)) continue;
    if (!IsInstalledSpec(group.destination)) return group.destination;
    for (std::size_t file = FindSection(script, group.section); file != kNoLine; file = NextLine(script, file)) {
      const std::string source = GetField(script, file, 1).value_or("");
      if (!IsSourceSpec(source)) return source;
    }
  }
  for (std::size_t line = FindSection(script, "inifiles"); line != kNoLine; line = NextLine(script, line)) {
    if (GetField(script, line, 1).value_or("") != "0") continue;
    const std::string file = GetField(script, line, 2).value_or("");
    if (!IsPlainName(file)) return file;
  }
  return std::nullopt;
}
