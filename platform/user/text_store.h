// The text of a Log's text area: Windows-1252 bytes and the offsets at which
// its lines start. A line ends with CR LF, and offsets count the pair as two
// characters; a CR or LF on its own is an ordinary character of its line.
//
// Appending is amortised O(length of the appended text), so a Log that
// receives millions of lines costs the size of its text plus one offset per
// line, whatever is shown of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TextStore {
 public:
  TextStore() = default;

  const std::string& bytes() const { return bytes_; }
  std::size_t size() const { return bytes_.size(); }

  // Replaces the bytes [from, to) (both clamped to the text) with `text`.
  void Replace(std::size_t from, std::size_t to, std::string_view text);

  std::size_t LineCount() const { return starts_.size(); }
  // Offset of the first character of a line (npos when there is no such line).
  std::size_t LineIndex(std::size_t line) const;
  // Characters of a line without its line end.
  std::size_t LineLength(std::size_t line) const;
  std::string_view LineText(std::size_t line) const;
  // The line holding an offset (offsets past the end belong to the last line).
  std::size_t LineFromOffset(std::size_t offset) const;
  // An offset moved out of the middle of a line end to the end of its line.
  std::size_t Snap(std::size_t offset) const;
  // The offset one character before or after `offset`; a line end is one
  // character.
  std::size_t Previous(std::size_t offset) const;
  std::size_t Next(std::size_t offset) const;

 private:
  // Recomputes the line starts from the line holding `from` on.
  void IndexFrom(std::size_t from);

  std::string bytes_;
  std::vector<std::size_t> starts_{0};
};
