/*
 * Parses install.inf in a compacted in-memory image. CompactScript drops comments, carriage
 * returns and blanks outside double quotes, and ends each line with a NUL. It puts an empty line
 * before every section header and closes the image with two NULs and byte 26. All the other
 * functions take offsets into that image as line handles. A section's lines are the non-empty
 * lines after its header, up to the next empty line, and kNoLine marks the end of a walk.
 */
#include "install/install_script.h"

#include <cctype>

namespace {

constexpr char kEnd = 26;
bool EndsComment(char c) { return c == '\n' || c == '\r' || c == '\0' || c == kEnd; }

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Offset of the first "," or "=" outside double quotes at or after `from`.
std::size_t NextSeparator(std::string_view text, std::size_t from) {
  bool quoted = false;
  for (std::size_t i = from; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    else if (!quoted && (text[i] == ',' || text[i] == '=')) return i;
  }
  return std::string_view::npos;
}

// Strips runs of blanks and double quotes from both ends while inner ones stay: "a "b" c" in
// quotes becomes a "b" c.
std::string TrimBlanksAndQuotes(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && (IsBlank(text[begin]) || text[begin] == '"')) ++begin;
  while (end > begin && (IsBlank(text[end - 1]) || text[end - 1] == '"')) --end;
  return std::string(text.substr(begin, end - begin));
}

}  // namespace

ScriptImage CompactScript(std::string_view file) {
  ScriptImage image;
  std::string& out = image.bytes;
  // The extra three bytes hold the closing NUL, NUL and end byte.
  out.reserve(file.size() + 3);
  bool keep_blanks = false;
  std::size_t i = 0;
  while (i < file.size()) {
    const char c = file[i];
    if (c == '\n') {
      // The line ends; blank lines and indentation after it vanish.
      ++i;
      while (i < file.size() && (IsBlank(file[i]) || file[i] == '\r' || file[i] == '\n')) ++i;
      keep_blanks = false;
      // A comment line continues the current line until its own line feed,
      // so that it leaves no empty line behind.
      if (i >= file.size() || file[i] != ';') out += '\0';
      if (i < file.size() && file[i] == '[') {
        out += '\0';
        keep_blanks = true;  // a header's name may hold blanks
      }
      continue;
    }
    // A ';' anywhere, even between quotes, drops the rest of the line up to its line end.
    if (c == ';') {
      while (i < file.size() && !EndsComment(file[i])) ++i;
      continue;
    }
    // Quotes toggle the keeping of blanks, so "My App" keeps its space while My App unquoted
    // becomes MyApp.
    if (c == '"') keep_blanks = !keep_blanks;
    if (c != '\r' && (keep_blanks || !IsBlank(c))) out += c;
    ++i;
  }
  // For the file "[a]\nx=1\n" the image is "[a]\0x=1\0" followed by these three bytes.
  out += '\0';
  out += '\0';
  out += kEnd;
  return image;
}

std::string_view LineText(const ScriptImage& image, std::size_t line) {
  const std::string& b = image.bytes;
  if (line >= b.size()) return {};
  std::size_t end = line;
  while (end < b.size() && b[end] != '\0' && b[end] != kEnd) ++end;
  return std::string_view(b).substr(line, end - line);
}

namespace {

// The offset after a line's NUL, or kNoLine when the image ends there.
std::size_t AfterLine(const ScriptImage& image, std::size_t line) {
  const std::size_t next = line + LineText(image, line).size();
  // A walk past the last empty lines reaches the end byte, where it stops.
  if (next >= image.bytes.size() || image.bytes[next] == kEnd) return kNoLine;
  return next + 1;
}

bool IsSectionLine(const ScriptImage& image, std::size_t line) {
  return line < image.bytes.size() && image.bytes[line] != '\0' && image.bytes[line] != kEnd;
}

}  // namespace

std::size_t FindSection(const ScriptImage& image, std::string_view name) {
  for (std::size_t line = 0; line != kNoLine; line = AfterLine(image, line)) {
    const std::string_view text = LineText(image, line);
    // The name is compared without regard to case and must be followed directly by ']', so
    // "[Disks]" matches disks but "[disks2]" does not.
    if (text.size() >= name.size() + 2 && text[0] == '[' && text[name.size() + 1] == ']' &&
        SameLetters(text.substr(1, name.size()), name)) {
      const std::size_t first = AfterLine(image, line);
      // An empty section gives kNoLine, just as a missing one does.
      return first != kNoLine && IsSectionLine(image, first) ? first : kNoLine;
    }
  }
  return kNoLine;
}

std::size_t NextLine(const ScriptImage& image, std::size_t line) {
  if (line == kNoLine) return kNoLine;
  const std::size_t next = AfterLine(image, line);
  // An empty line ends the section, so a walk never crosses into the next header.
  return next != kNoLine && IsSectionLine(image, next) ? next : kNoLine;
}

int CountLines(const ScriptImage& image, std::size_t first) {
  int count = 0;
  for (std::size_t line = first; line != kNoLine; line = NextLine(image, line)) ++count;
  return count;
}

std::optional<std::string> GetField(const ScriptImage& image, std::size_t line, int number) {
  if (line == kNoLine || number < 0) return std::nullopt;
  const std::string_view text = LineText(image, line);
  std::size_t start = 0;
  std::size_t end = NextSeparator(text, 0);
  // Without a key, the first field is number 1.
  int index = end != std::string_view::npos && text[end] == '=' ? 0 : 1;
  if (number < index) return std::nullopt;
  while (index < number) {
    // Asking for a field beyond the last one gives nullopt.
    if (end == std::string_view::npos) return std::nullopt;
    start = end + 1;
    end = NextSeparator(text, start);
    ++index;
  }
  std::string field;
  // Every double quote inside the field is dropped before the blanks are trimmed.
  for (char c : text.substr(start, end == std::string_view::npos ? text.size() - start : end - start))
    if (c != '"') field += c;
  return TrimBlanksAndQuotes(field);
}

std::size_t FindKeyLine(const ScriptImage& image, std::string_view section, std::string_view key) {
  for (std::size_t line = FindSection(image, section); line != kNoLine; line = NextLine(image, line)) {
    const std::string_view text = LineText(image, line);
    // The key matches without regard to case and must be followed by blanks and '=', so key "1"
    // matches "1=..." but not "10=...".
    if (text.size() < key.size() || !SameLetters(text.substr(0, key.size()), key)) continue;
    std::size_t i = key.size();
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i < text.size() && text[i] == '=') return line;
  }
  return kNoLine;
}

std::optional<std::string> GetValue(const ScriptImage& image, std::string_view section,
                                    std::string_view key) {
  const std::size_t line = FindKeyLine(image, section, key);
  if (line == kNoLine) return std::nullopt;
  const std::string_view text = LineText(image, line);
  const std::string_view value = text.substr(text.find('=') + 1);
  // A value with a separator outside quotes is returned raw, quotes and all: a=x,"y" gives x,"y",
  // while t="App" gives App.
  if (NextSeparator(value, 0) != std::string_view::npos) return std::string(value);
  return TrimBlanksAndQuotes(value);
}

std::optional<std::string> GetReference(const ScriptImage& image, std::string_view reference) {
  // The last dot splits the section from the key, so "data.libdir" reads key libdir in [data].
  const std::size_t dot = reference.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  return GetValue(image, reference.substr(0, dot), reference.substr(dot + 1));
}
