// The installer's script (install.inf), held as one compacted image.
//
// The image is a run of NUL-terminated lines: comments, blank lines and the
// blanks outside double quotes are gone (header lines keep theirs), a
// section header is preceded by an empty line, and the image ends with NUL,
// NUL and the byte 26, which also ends every scan. A section's lines run
// from the line after its header to the next empty line.
//
// Lines are addressed by their offset in the image; kNoLine is "none".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

struct ScriptImage {
  std::string bytes;
};

inline constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);

// Compacts a script file's text into an image.
ScriptImage CompactScript(std::string_view file);
// Reads and compacts a script file (a DOS or host name); false when it
// cannot be read.
bool LoadScript(const std::string& name, ScriptImage* image);

// The first line of the section named (case does not matter), or kNoLine
// when there is no such section or it has no lines.
std::size_t FindSection(const ScriptImage& image, std::string_view name);
// The line after `line` in its section, or kNoLine at the section's end.
std::size_t NextLine(const ScriptImage& image, std::size_t line);
// The number of lines from `first` to the end of its section.
int CountLines(const ScriptImage& image, std::size_t first);
// The text of a line as it stands in the image.
std::string_view LineText(const ScriptImage& image, std::size_t line);

// Field `number` of a line: fields are separated by "," or "=" outside
// double quotes; when the first separator is "=", the text before it is
// field 0 (the key) and the fields after it count from 1, otherwise the
// first field is number 1. Quotes are removed, leading blanks skipped and
// trailing blanks and quotes trimmed. Nothing for a field beyond the last.
std::optional<std::string> GetField(const ScriptImage& image, std::size_t line, int number);

// The line of a section whose key is `key` (case does not matter), or kNoLine.
std::size_t FindKeyLine(const ScriptImage& image, std::string_view section, std::string_view key);
// The value of a key: the rest of its line after "=", whole when it holds a
// "," or "=" outside quotes, else without its surrounding blanks and quotes.
std::optional<std::string> GetValue(const ScriptImage& image, std::string_view section,
                                    std::string_view key);
// The value named by "section.key" (split at the last dot).
std::optional<std::string> GetReference(const ScriptImage& image, std::string_view reference);
