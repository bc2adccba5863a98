/*
 * Normalizes a list of directories separated by ";" by splitting it, keeping the first of any
 * elements that compare equal, and joining what is kept with ";" again. Two elements compare
 * without regard to case only when both look like DOS paths.
 */
#include "library/path_list.h"

#include <algorithm>
#include <vector>

namespace mvn {
namespace {

bool IsDosStyle(std::string_view element) {
  return element.find('\\') != std::string_view::npos ||
         (element.size() >= 2 && element[1] == ':');
}

// DOS names ignore case: bit 5 of every byte is ignored.
bool SameDosName(std::string_view a, std::string_view b) {
  // Masking the XOR with 0xDF clears bit 5, so 'a' (0x61) and 'A' (0x41) compare equal.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ((x ^ y) & 0xDF) == 0; });
}

bool SameElement(std::string_view a, std::string_view b) {
  if (IsDosStyle(a) && IsDosStyle(b)) return SameDosName(a, b);
  return a == b;
}

}  // namespace

std::string NormalizePathList(std::string_view list) {
  std::vector<std::string_view> kept;
  while (true) {
    const std::size_t end = list.find(';');
    const std::string_view element = list.substr(0, end);
    const bool repeated = std::any_of(kept.begin(), kept.end(),
                                      [&](std::string_view k) { return SameElement(k, element); });
    // Example: "a;;A:\x;a:\X" keeps "a" and "A:\x"; the empty element is dropped, and so is
    // "a:\X", which repeats "A:\x" apart from case.
    if (!element.empty() && !repeated) kept.push_back(element);
    if (end == std::string_view::npos) break;
    list.remove_prefix(end + 1);
  }
  // An empty input, or one made only of separators, gives ".".
  if (kept.empty()) return ".";
  std::string joined;
  for (std::string_view element : kept) {
    if (!joined.empty()) joined += ';';
    joined += element;
  }
  return joined;
}

}  // namespace mvn
