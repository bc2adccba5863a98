// Answer files come from outside: their answers, and the bounds that keep an
// endless or huge file from being read on.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/user/answer_file.h"
#include "platform/win_types.h"

namespace {

struct AnswerCase {
  std::string text;
  AnswerFileError error;
  std::vector<int> answers;
};

TEST(AnswerFile, TextsGiveAnswersOrSayWhatIsWrong) {
  const std::string longest_line = std::string(kMaxAnswerLine - 2, ' ') + "no";
  const std::vector<AnswerCase> cases = {
      {"# comment\n\n  Yes \r\nno\ncancel\r\n-12\n123456", AnswerFileError::kNone,
       {IDYES, IDNO, IDCANCEL, -12, 123456}},
      {"ok\nretry\nIGNORE\nabort", AnswerFileError::kNone, {IDOK, IDRETRY, IDIGNORE, IDABORT}},
      {"", AnswerFileError::kNone, {}},
      {longest_line + "\n", AnswerFileError::kNone, {IDNO}},
      {longest_line + " \n", AnswerFileError::kLineTooLong, {}},
      {std::string(kMaxAnswerLine + 1, '#'), AnswerFileError::kLineTooLong, {}},
      {std::string(kMaxAnswerFileSize + 1, '\n'), AnswerFileError::kTooLarge, {}},
      {"yes\nmaybe\n", AnswerFileError::kBadAnswer, {}},
      {"maybe yes\n", AnswerFileError::kBadAnswer, {}},
      {"1234567", AnswerFileError::kBadAnswer, {}},
      {"-", AnswerFileError::kBadAnswer, {}},
      {"1-2", AnswerFileError::kBadAnswer, {}},
      {std::string("y\0s", 3), AnswerFileError::kBadAnswer, {}},
  };
  for (const AnswerCase& c : cases) {
    std::vector<int> answers = {99};
    EXPECT_EQ(ParseAnswerText(c.text, answers), c.error) << c.text.substr(0, 40);
    EXPECT_EQ(answers, c.error == AnswerFileError::kNone ? c.answers : std::vector<int>{99})
        << c.text.substr(0, 40);
  }
}

// A line may carry a text for the dialog's first edit field after its
// answer.
TEST(AnswerFile, AnswersCarryEditTexts) {
  std::vector<int> answers;
  std::vector<std::string> texts;
  EXPECT_EQ(ParseAnswerText("ok   find me  \n36\tdog\nno\n", answers, &texts), AnswerFileError::kNone);
  EXPECT_EQ(answers, (std::vector<int>{IDOK, 36, IDNO}));
  EXPECT_EQ(texts, (std::vector<std::string>{"find me", "dog", ""}));
}

// A file without a line end and a file that never ends are read only up to
// the bounds.
TEST(AnswerFile, FilesAreReadOnlyUpToTheBounds) {
  const std::string path = ::testing::TempDir() + "no_line_end.txt";
  {
    std::ofstream out(path, std::ios::binary);
    out << std::string(100000, '7');
  }
  std::vector<int> answers;
  EXPECT_EQ(ReadAnswerFile(path, answers), AnswerFileError::kLineTooLong);
  EXPECT_EQ(ReadAnswerFile("/dev/zero", answers), AnswerFileError::kTooLarge);
  EXPECT_EQ(ReadAnswerFile(path + ".missing", answers), AnswerFileError::kUnreadable);
  EXPECT_EQ(AnswerFileErrorText(AnswerFileError::kLineTooLong), "a line is longer than 1024 bytes");
  std::remove(path.c_str());
}

}  // namespace
