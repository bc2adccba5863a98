// Reading a file of scripted answers, bounded in size and line length.
#include "platform/user/answer_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

#include "platform/win_types.h"

namespace {

// ASCII-only upper-casing: bytes outside 'a'..'z', including accented Windows-1252 letters, come
// back unchanged, so only plain ASCII spellings can match a button name.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Button names are tried first, case-insensitively, with only the word upper-cased because every
// name in the table is already upper case; a number is tried only after no name matches. For
// example "yes" gives IDYES, "-12" gives -12, and "+5" gives nothing because '+' is not a digit.
std::optional<int> ParseAnswerWord(std::string_view word) {
  static constexpr std::pair<std::string_view, int> kNames[] = {
      {"OK", IDOK},         {"CANCEL", IDCANCEL}, {"ABORT", IDABORT}, {"RETRY", IDRETRY},
      {"IGNORE", IDIGNORE}, {"YES", IDYES},       {"NO", IDNO},
  };
  for (const auto& [name, id] : kNames) {
    if (std::equal(word.begin(), word.end(), name.begin(), name.end(),
                   [](char a, char b) { return Upper(a) == b; }))
      return id;
  }
  // The six-character bound holds the value at most 999999 in size, so the digit loop below cannot
  // overflow an int; "1234567" is refused here.
  if (word.empty() || word.size() > 6) return std::nullopt;
  const bool negative = word.front() == '-';
  const std::string_view digits = word.substr(negative ? 1 : 0);
  // A lone "-" leaves no digits and is refused.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  int value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return negative ? -value : value;
}

namespace {

// Returns an empty view for a string of blanks only; otherwise the span from the first to the last
// non-blank.
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

// Lines are collected into local vectors and moved into the outputs only after the whole text
// parsed, so any error return leaves `answers` and `edit_texts` as they were. The size check
// covers the whole text before any line is looked at.
AnswerFileError ParseAnswerText(std::string_view text, std::vector<int>& answers,
                                std::vector<std::string>* edit_texts) {
  if (text.size() > kMaxAnswerFileSize) return AnswerFileError::kTooLarge;
  std::vector<int> read;
  std::vector<std::string> texts;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without '\n' takes the rest of the text; a final '\n' empties the text, so it
    // adds no extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.size() > kMaxAnswerLine) return AnswerFileError::kLineTooLong;
    const std::string_view content = Trim(line);
    if (content.empty() || content.front() == '#') continue;
    // The word ends at the first space or tab: "YES  fill me " gives the word "YES" and the edit
    // text "fill me".
    const std::size_t blank = content.find_first_of(" \t");
    const std::optional<int> answer = ParseAnswerWord(content.substr(0, blank));
    if (!answer) return AnswerFileError::kBadAnswer;
    read.push_back(*answer);
    // Every answer gets an entry, empty when the line has only a word, so `texts[i]` always
    // belongs to `read[i]`.
    texts.emplace_back(blank == std::string_view::npos ? std::string_view() : Trim(content.substr(blank)));
  }
  answers = std::move(read);
  if (edit_texts) *edit_texts = std::move(texts);
  return AnswerFileError::kNone;
}

bool ReadBoundedFile(const std::string& path, std::string& text) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  // One byte more than allowed tells a file that is too large (or endless,
  // as /dev/zero) from one that is just large enough.
  text.clear();
  std::array<char, 4096> chunk;
  // Each read asks for at most what is left up to kMaxAnswerFileSize + 1. A file of exactly
  // 1048576 bytes ends with a request for 1 byte that returns 0, so the text is exactly the limit
  // and is accepted; one byte more makes the text 1048577 bytes and the loop stops there, and
  // ParseAnswerText then reports kTooLarge.
  while (text.size() <= kMaxAnswerFileSize) {
    const std::size_t want = std::min(chunk.size(), kMaxAnswerFileSize + 1 - text.size());
    const std::size_t got = std::fread(chunk.data(), 1, want, file.get());
    text.append(chunk.data(), got);
    // A short read means end of file or an error; ferror below tells them apart.
    if (got < want) break;
  }
  return !std::ferror(file.get());
}

AnswerFileError ReadAnswerFile(const std::string& path, std::vector<int>& answers,
                               std::vector<std::string>* edit_texts) {
  std::string text;
  // Only failing to open or read gives kUnreadable; every other error comes from parsing.
  if (!ReadBoundedFile(path, text)) return AnswerFileError::kUnreadable;
  return ParseAnswerText(text, answers, edit_texts);
}

std::string AnswerFileErrorText(AnswerFileError error) {
  switch (error) {
    case AnswerFileError::kNone: return "";
    case AnswerFileError::kUnreadable: return "the file cannot be read";
    case AnswerFileError::kTooLarge:
      return "the file is larger than " + std::to_string(kMaxAnswerFileSize) + " bytes";
    case AnswerFileError::kLineTooLong:
      return "a line is longer than " + std::to_string(kMaxAnswerLine) + " bytes";
    case AnswerFileError::kBadAnswer:
      return "a line is neither a number nor OK, CANCEL, ABORT, RETRY, IGNORE, YES or NO";
  }
  // Reached only for a value outside the enumerators.
  return "";
}
