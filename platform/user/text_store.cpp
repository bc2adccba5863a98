/*
 * Keeps the bytes and a sorted vector of line starts in step. Each Replace edits the bytes and
 * then rebuilds the starts from the line before the change onward, keeping the earlier entries. A
 * line ends two bytes before the next start, and Previous, Next and Snap step over a CR LF as one
 * character.
 */
#include "platform/user/text_store.h"

#include <algorithm>

void TextStore::Replace(std::size_t from, std::size_t to, std::string_view text) {
  // A from past the end moves to the end. A to below from becomes from, so Replace(5, 3, "x")
  // inserts at 5.
  from = std::min(from, bytes_.size());
  to = std::clamp(to, from, bytes_.size());
  bytes_.replace(from, to - from, text);
  // A CR just before the change may now pair with an LF of the new text.
  IndexFrom(from > 0 ? from - 1 : 0);
}

void TextStore::IndexFrom(std::size_t from) {
  const std::size_t line = LineFromOffset(from);
  // Keeps the starts up to and including this line. starts_ begins as {0} and line is always an
  // index into it, so it never becomes empty.
  starts_.resize(line + 1);
  // Line starts after every CR LF at or after the line's own start.
  for (std::size_t at = bytes_.find("\r\n", starts_[line]); at != std::string::npos;
       at = bytes_.find("\r\n", at + 2)) {
    // The next line starts just after the LF.
    starts_.push_back(at + 2);
  }
}

std::size_t TextStore::LineIndex(std::size_t line) const {
  return line < starts_.size() ? starts_[line] : std::string::npos;
}

std::size_t TextStore::LineLength(std::size_t line) const {
  if (line >= starts_.size()) return 0;
  const std::size_t end = line + 1 < starts_.size() ? starts_[line + 1] - 2 : bytes_.size();
  return end - starts_[line];
}

std::string_view TextStore::LineText(std::size_t line) const {
  if (line >= starts_.size()) return {};
  return std::string_view(bytes_).substr(starts_[line], LineLength(line));
}

std::size_t TextStore::LineFromOffset(std::size_t offset) const {
  // Appending asks about the last line again and again.
  if (offset >= starts_.back()) return starts_.size() - 1;
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
  return static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::size_t TextStore::Snap(std::size_t offset) const {
  offset = std::min(offset, bytes_.size());
  const std::size_t line = LineFromOffset(offset);
  // An offset inside a CR LF moves to the line's end. In "ab\r\ncd", 3 becomes 2.
  return std::min(offset, starts_[line] + LineLength(line));
}

std::size_t TextStore::Previous(std::size_t offset) const {
  offset = Snap(offset);
  if (offset == 0) return 0;
  const std::size_t line = LineFromOffset(offset);
  // From a line's start, one step back skips the whole CR LF. In "ab\r\ncd", 4 becomes 2.
  return offset == starts_[line] ? offset - 2 : offset - 1;
}

std::size_t TextStore::Next(std::size_t offset) const {
  offset = Snap(offset);
  const std::size_t line = LineFromOffset(offset);
  if (offset < starts_[line] + LineLength(line)) return offset + 1;
  // At the end of a line, the step goes to the next line's start. At the end of the last line, the
  // offset stays where it is.
  return line + 1 < starts_.size() ? starts_[line + 1] : offset;
}
