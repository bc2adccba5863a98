// Reading a file of scripted answers for boxes and dialogs.
//
// One answer a line: a number of at most six characters (an optional '-'
// and digits) or one of the words OK, CANCEL, ABORT, RETRY, IGNORE, YES, NO
// in any case, optionally followed by a text for the dialog's first edit
// field (after the blanks that end the word); blanks around it are dropped, and empty lines and lines
// starting with '#' are skipped. The file comes from outside, so its size
// and its lines are bounded: a longer file or line is refused, never read on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxAnswerLine = 1024;             // bytes, line end excluded
inline constexpr std::size_t kMaxAnswerFileSize = 1024 * 1024;  // bytes

enum class AnswerFileError {
  kNone,
  kUnreadable,    // the file cannot be opened or read
  kTooLarge,      // more than kMaxAnswerFileSize bytes
  kLineTooLong,   // a line of more than kMaxAnswerLine bytes
  kBadAnswer,     // a line that is neither a number nor a button's name
};

// The answer a word names: a number of at most six characters (an optional
// '-' and digits) or a button's name in any case; nothing for another word.
std::optional<int> ParseAnswerWord(std::string_view word);

// Reads at most kMaxAnswerFileSize + 1 bytes of a file (the byte more tells
// a file that is too large, or endless, from one just large enough); false
// when it cannot be read.
bool ReadBoundedFile(const std::string& path, std::string& text);

// The answers of a file's text, in order; on failure `answers` is left
// as it was.
// `edit_texts`, when given, receives each answer's edit text (empty when
// the line has none).
AnswerFileError ParseAnswerText(std::string_view text, std::vector<int>& answers,
                                std::vector<std::string>* edit_texts = nullptr);

// Reads at most kMaxAnswerFileSize + 1 bytes of the file and parses them.
AnswerFileError ReadAnswerFile(const std::string& path, std::vector<int>& answers,
                               std::vector<std::string>* edit_texts = nullptr);

// What is wrong, for a message ("a line is longer than 1024 bytes").
std::string AnswerFileErrorText(AnswerFileError error);
