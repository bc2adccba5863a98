/*
 * Turns the script's "X:rest" path specs into real paths, and tests specs and typed paths for
 * parent steps and absolute forms. ExpandPathSpec picks a base directory from the drive character:
 * the library, the destination, or DiskDirectory's lookup in [disks]. It then joins the rest with
 * JoinDosPath. Comparisons fold case and treat "/" and "\" alike.
 */
#include "install/path_spec.h"

#include <cctype>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Any first character counts as a drive character, so digits such as "0:" qualify as well as
// letters.
bool HasDriveCharacter(std::string_view spec) { return spec.size() >= 2 && spec[1] == ':'; }

bool IsAbsolute(std::string_view path) {
  return HasDriveCharacter(path) || (!path.empty() && IsSeparator(path[0]));
}

std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text) out += IsSeparator(c) ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string JoinDosPath(std::string_view directory, std::string_view rest) {
  std::string joined(directory);
  if (rest.empty()) return joined;
  // ("a", "b") gives "a\b", while ("C:", "x") gives "C:x" and ("a/", "b") gives "a/b", with no
  // separator added.
  if (joined.empty() || (!IsSeparator(joined.back()) && joined.back() != ':')) joined += '\\';
  joined += rest;
  return joined;
}

bool DiskDirectory(const ScriptImage& script, const InstallPaths& paths, char letter,
                   std::string* directory) {
  const std::size_t line = FindKeyLine(script, "disks", std::string_view(&letter, 1));
  if (line == kNoLine) return false;
  std::string path = GetField(script, line, 1).value_or("");
  // Any path that does not start with "." is used as it stands, whatever its form.
  if (!path.empty() && path[0] != '.') {
    *directory = path;
    return true;
  }
  std::string_view rest = path;
  while (rest.size() >= 2 && rest[0] == '.' && IsSeparator(rest[1])) rest.remove_prefix(2);
  if (rest == ".") rest = {};
  // An empty rest is always found, so it yields the source itself. With source "/mnt/Disk1" and
  // path "./DISK1", folded "disk1" is found and the source is used unchanged.
  const bool held = Folded(paths.source).find(Folded(rest)) != std::string::npos;
  *directory = held ? paths.source : JoinDosPath(paths.source, rest);
  return true;
}

std::string ExpandPathSpec(const ScriptImage& script, const InstallPaths& paths, std::string_view spec) {
  if (!HasDriveCharacter(spec)) return std::string(spec);
  const char drive = spec[0];
  std::string base;
  if (drive == 'L' || drive == 'l') {
    base = paths.library.empty() ? paths.destination : paths.library;
  } else if (drive == '0') {
    base = paths.destination;
  } else if (!DiskDirectory(script, paths, drive, &base)) {
    // An unknown drive character leaves the whole spec unexpanded, its "X:" included.
    return std::string(spec);
  }
  return JoinDosPath(base, spec.substr(2));
}

bool HasNoParentStep(std::string_view path) {
  std::size_t start = 0;
  // The loop condition uses "<=", so a last component after a final separator is checked too:
  // "a/.." is refused, while "a/..b" passes.
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

bool IsRelativeBelow(std::string_view path) { return !IsAbsolute(path) && HasNoParentStep(path); }

bool IsInstalledSpec(std::string_view spec) {
  return HasDriveCharacter(spec) && (spec[0] == '0' || spec[0] == 'L' || spec[0] == 'l') &&
         IsRelativeBelow(spec.substr(2));
}

bool IsSourceSpec(std::string_view spec) {
  return HasDriveCharacter(spec) ? IsRelativeBelow(spec.substr(2)) : HasNoParentStep(spec);
}
