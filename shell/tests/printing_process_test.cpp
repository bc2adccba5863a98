// Printing in headless runs: what `_Print`, LPRINT and LFLUSH put into the
// PDF files of the print directory, read back with poppler's tools.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/pdf_reading.h"
#include "shell/tests/mvnrun_process_fixture.h"

namespace mvn {
namespace {

// A printed document: its file name, pdfinfo's title and page count, and
// its text page by page.
struct Printed {
  std::string name;
  std::string title;
  int pages = 0;
  std::vector<std::string> page_texts;
};

class PrintingTest : public MvnRunProcessTest {
 protected:
  // Runs a program headless with the print directory in the scratch
  // directory and optional answers.
  Outcome RunProgram(const std::string& program, const std::string& answers = "") {
    scratch.Write("prog.mvn", {program.begin(), program.end()});
    std::string args = "--headless --print-dir printed --program prog.mvn";
    if (!answers.empty()) {
      scratch.Write("answers.txt", {answers.begin(), answers.end()});
      args = "--answers answers.txt " + args;
    }
    return Run(args);
  }

  std::vector<Printed> PrintedDocuments() {
    std::vector<Printed> documents;
    const std::filesystem::path directory = scratch.File("printed");
    if (!std::filesystem::exists(directory)) return documents;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      Printed printed;
      printed.name = entry.path().filename().string();
      const std::string quoted = "'" + entry.path().string() + "'";
      const std::string info = CommandOutput("pdfinfo " + quoted);
      printed.title = InfoField(info, "Title");
      printed.pages = std::atoi(InfoField(info, "Pages").c_str());
      const std::string text = CommandOutput("pdftotext -layout " + quoted + " -");
      std::size_t start = 0;
      for (std::size_t ff; (ff = text.find('\f', start)) != std::string::npos; start = ff + 1)
        printed.page_texts.push_back(text.substr(start, ff - start));
      documents.push_back(printed);
    }
    std::sort(documents.begin(), documents.end(),
              [](const Printed& a, const Printed& b) { return a.name < b.name; });
    return documents;
  }
};

// The lines of a page's text without their layout spaces, blank lines
// dropped.
std::vector<std::string> Words(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
    if (end == std::string::npos) end = page.size();
    std::string line;
    bool space = false;
    for (char c : page.substr(start, end - start)) {
      if (c == ' ') {
        space = !line.empty();
        continue;
      }
      if (space) line += ' ';
      space = false;
      line += c;
    }
    if (!line.empty()) lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The lines between the title at the top of each page and its number at
// the bottom, one page after the other; both bands are checked, and every
// page holds at least one line between them.
std::vector<std::string> BodyLines(const Printed& printed, const std::string& title) {
  std::vector<std::string> body;
  for (std::size_t page = 0; page < printed.page_texts.size(); ++page) {
    const std::vector<std::string> lines = Words(printed.page_texts[page]);
    EXPECT_GE(lines.size(), 3u);
    if (lines.size() < 3) continue;
    EXPECT_EQ(lines.front(), title);
    EXPECT_EQ(lines.back(), "Page " + std::to_string(page + 1));
    body.insert(body.end(), lines.begin() + 1, lines.end() - 1);
  }
  return body;
}

TEST_F(PrintingTest, PrintedLogAndLprintLinesShareOneDocumentUntilLflush) {
  const Outcome outcome = RunProgram(
      "LogNew(3; \"Sales\")\r\n"
      "PRINT #3; \"north\", 10\r\n"
      "PRINT #3; \"south\", 20\r\n"
      "LogControl(_Print)\r\n"
      "FOR i = 1 TO 120\r\n"
      "  LPRINT \"line\"; i\r\n"
      "NEXT\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].name, "Morvane Runtime-Sales.pdf");
  EXPECT_EQ(printed[0].title, "Morvane Runtime-Sales");
  ASSERT_EQ(printed[0].pages, 2);
  ASSERT_EQ(printed[0].page_texts.size(), 2u);
  // The Log first, then the printed lines in order, running on to page 2;
  // every page with the title at the top and its number at the bottom.
  const std::vector<std::string> body = BodyLines(printed[0], "Sales");
  ASSERT_EQ(body.size(), 122u);
  EXPECT_EQ(body[0], "north 10.0000");
  EXPECT_EQ(body[1], "south 20.0000");
  for (int i = 1; i <= 120; ++i) EXPECT_EQ(body[static_cast<std::size_t>(i) + 1], "line " + std::to_string(i) + ".0000");
}

TEST_F(PrintingTest, FlagsLeaveOutTitleAndPageNumbersAndFormFeedsBreakPages) {
  const Outcome outcome = RunProgram(
      "LogNew(3; \"Plain\")\r\n"
      "PRINT #3; \"only text\"\r\n"
      "LogControl(_Print; 3)\r\n"
      "LFLUSH\r\n"
      "LPRINT \"before\"\r\n"
      "LPRINT Chr$(12);\r\n"
      "LPRINT \"after\"\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 2u);
  ASSERT_EQ(printed[0].name, "Morvane Runtime-Plain.pdf");
  EXPECT_EQ(Words(printed[0].page_texts.at(0)), std::vector<std::string>{"only text"});
  // LPRINT output is headed with the Print Log's title.
  ASSERT_EQ(printed[1].name, "Morvane Runtime-Print Log.pdf");
  ASSERT_EQ(printed[1].pages, 2);
  EXPECT_EQ(Words(printed[1].page_texts[0]), (std::vector<std::string>{"Print Log", "before", "Page 1"}));
  EXPECT_EQ(Words(printed[1].page_texts[1]), (std::vector<std::string>{"Print Log", "after", "Page 2"}));
}

TEST_F(PrintingTest, TwoLogsWithDefaultAreasShareAPageOneBelowTheOther) {
  const Outcome outcome = RunProgram(
      "LogNew(1; \"One\")\r\nPRINT #1; \"first log\"\r\nLogControl(_Print)\r\n"
      "LogNew(2; \"Two\")\r\nPRINT #2; \"second log\"\r\nLogControl(_Print)\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].pages, 1);
  EXPECT_EQ(Words(printed[0].page_texts.at(0)),
            (std::vector<std::string>{"One", "first log", "second log", "Page 1"}));
}

// The Scheduler prints its rows as lines: the date headings, then each
// item's time, command and interval, page after page.
TEST_F(PrintingTest, TheSchedulerPrintsItsRowsFillingThePages) {
  const Outcome outcome = RunProgram(
      "d = StrToDate(\"3/1/2030 9:00\")\r\n"
      "FOR i = 1 TO 80\r\n"
      "  x = SchedSet(\"PRINT i\", AddToTime(d, 0, i))\r\n"
      "NEXT\r\n"
      "x = SchedSet(\"PRINT \"\"next day\"\"\", AddToDate(d, 0, 0, 1), 6)\r\n"
      "SchedControl(_Print)\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].name, "Morvane Runtime-Scheduler.pdf");
  ASSERT_GE(printed[0].pages, 2);
  const std::vector<std::string> body = BodyLines(printed[0], "Scheduler");
  ASSERT_EQ(body.size(), 83u);
  EXPECT_EQ(body[0], "Friday, March 1st, 2030");
  EXPECT_EQ(body[1], "09:01:00 PRINT i");
  EXPECT_EQ(body[80], "10:20:00 PRINT i");
  EXPECT_EQ(body[81], "Saturday, March 2nd, 2030");
  EXPECT_EQ(body[82], "09:00:00 PRINT \"next day\" 06:00:00");
}

// A program document still open at the end: "LFLUSH before exiting?" Yes
// (the default) prints it, No drops it; a headless Cancel cannot keep the
// runtime going, so the document is printed rather than lost.
TEST_F(PrintingTest, ExitQuestionDecidesAboutAnOpenDocument) {
  struct Case {
    const char* answers;
    std::size_t documents;
  };
  for (const Case& c : {Case{"", 1}, Case{"YES\n", 1}, Case{"NO\n", 0}, Case{"CANCEL\n", 1}}) {
    std::filesystem::remove_all(scratch.File("printed"));
    const Outcome outcome = RunProgram("LPRINT \"kept?\"\r\n", c.answers);
    EXPECT_EQ(outcome.status, 0) << c.answers;
    EXPECT_EQ(outcome.err, "LFLUSH before exiting?\n") << c.answers;
    EXPECT_EQ(PrintedDocuments().size(), c.documents) << c.answers;
  }
  // Nothing open: no question.
  std::filesystem::remove_all(scratch.File("printed"));
  const Outcome flushed = RunProgram("LPRINT \"done\"\r\nLFLUSH\r\n");
  EXPECT_EQ(flushed.err, "");
  EXPECT_EQ(PrintedDocuments().size(), 1u);
}

// A Form prints as a picture: the whole window, or with flag 4 its client
// area alone; both land in one document, the second below the first.
TEST_F(PrintingTest, AFormPrintsAsAPictureOfItsWindowOrClientArea) {
  const Outcome outcome = RunProgram(
      "FormNew(1; \"Order\", 9)\r\n"
      "FormControl(_Size; 10, 10, 300, 200)\r\n"
      "FormSetObject(1, _Button, \"Send\", 20, 20)\r\n"
      "FormControl(_Show)\r\n"
      "FormControl(_Print)\r\n"
      "FormControl(_Print; 4)\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  ASSERT_EQ(printed[0].pages, 1);
  // pdfimages lists each picture with its width and height in pixels.
  const std::string images =
      CommandOutput("pdfimages -list '" + scratch.File("printed/" + printed[0].name) + "'");
  std::vector<std::pair<int, int>> sizes;
  std::size_t line = images.find('\n', images.find('\n') + 1);  // after the two heading lines
  while (line != std::string::npos && line + 1 < images.size()) {
    int page = 0, number = 0, width = 0, height = 0;
    char type[16] = {};
    if (std::sscanf(images.c_str() + line + 1, "%d %d %15s %d %d", &page, &number, type, &width, &height) == 5)
      sizes.emplace_back(width, height);
    line = images.find('\n', line + 1);
  }
  // Drawn at the printer's 300 dots per inch: screen pixels x 300 / 96.
  ASSERT_EQ(sizes.size(), 2u) << images;
  EXPECT_NEAR(sizes[0].first, 938, 1) << "the whole window";
  EXPECT_NEAR(sizes[0].second, 625, 1);
  EXPECT_LT(sizes[1].first, sizes[0].first) << "the client area is inside the frame";
  EXPECT_LT(sizes[1].second, sizes[0].second - 30) << "without the caption";
  EXPECT_GT(sizes[1].second, 500);
}

// The first page of a printed report, rendered small, against the reviewed
// reference picture: the title centred at the top, the page number at the
// bottom, the Log's lines from the left margin with their tab stops.
TEST_F(PrintingTest, APrintedPageLooksAsReviewed) {
  const Outcome outcome = RunProgram(
      "LogNew(3; \"Quarterly sales\")\r\n"
      "PRINT #3; \"Region\", \"Units\", \"Revenue\"\r\n"
      "FOR i = 1 TO 12\r\n"
      "  PRINT #3; \"Region \"; i, i * 40, i * 100.5\r\n"
      "NEXT\r\n"
      "LogControl(_Print)\r\n"
      "LPRINT \"Total\", 3120, 7839\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  const std::string pdf = scratch.File("printed/" + printed[0].name);
  const std::string page = scratch.File("page");
  CommandOutput("pdftoppm -r 40 -gray -png -f 1 -l 1 '" + pdf + "' '" + page + "'");
  const std::string reference = std::string(MVN_SHELL_TEST_REFERENCES) + "/printed_log_page.png";
  // The number of pixels that differ by more than a quarter of the range.
  const std::string differing =
      CommandOutput("compare -metric AE -fuzz 25% '" + page + "-1.png' '" + reference + "' null: 2>&1");
  ASSERT_TRUE(!differing.empty() && std::isdigit(static_cast<unsigned char>(differing[0]))) << differing;
  EXPECT_LT(std::atoi(differing.c_str()), 150) << differing << " pixels differ";
}

TEST_F(PrintingTest, ASheetPrintsItsHeaderLinesAndRowsInOrder) {
  const Outcome outcome = RunProgram(
      "x = 5\r\n"
      "f.a = {1, 2, 3}\r\n"
      "f.b = {\"one\", \"two\", \"three\"}\r\n"
      "SheetNew(1, x, f; \"Stock\")\r\n"
      "SheetControl(_Print)\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(Words(printed[0].page_texts.at(0)),
            (std::vector<std::string>{"Stock", "f", "x a b", "1 5.0000 1.0000 one", "2 2.0000 two",
                                      "3 3.0000 three", "Page 1"}));
}

// Rows run on over new pages, unless the program gave the print area's
// height: then only the rows that fit in it are printed.
TEST_F(PrintingTest, ASheetGivenAHeightPrintsOnlyWhatFits) {
  const Outcome outcome = RunProgram(
      "x = Index(200)\r\n"
      "SheetNew(1, x; \"Long\")\r\n"
      "SheetControl(_Print)\r\n"
      "LFLUSH\r\n"
      "SheetControl(_Print; 0, _Default, _Default, _Default, 80)\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 2u);
  // The documents' names do not sort in the order they were printed.
  if (printed[0].page_texts.size() < printed[1].page_texts.size()) std::swap(printed[0], printed[1]);
  EXPECT_GT(printed[0].page_texts.size(), 1u);
  EXPECT_NE(printed[0].page_texts.back().find("200.0000"), std::string::npos);
  ASSERT_EQ(printed[1].page_texts.size(), 1u);
  const std::vector<std::string> words = Words(printed[1].page_texts.at(0));
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(words[1], "x");
  EXPECT_EQ(words[2], "1 1.0000");
  EXPECT_LT(words.size(), 12u) << printed[1].page_texts.at(0);
}

TEST_F(PrintingTest, ABoardPrintsItsGridRowByRow) {
  const Outcome outcome = RunProgram(
      "tpl.MEMBER = {\"\", \"price\", \"change\"}\r\n"
      "tpl.TITLE = {\"Stock\", \"Price\", \"Change\"}\r\n"
      "acme.price = 12.5\r\nacme.change = -3\r\n"
      "zenith.price = 104\r\nzenith.change = 1\r\n"
      "BoardNew(1, tpl, acme, zenith; \"Prices\")\r\n"
      "BoardControl(_Print; 2)\r\n"
      "LFLUSH\r\n");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::vector<Printed> printed = PrintedDocuments();
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(Words(printed[0].page_texts.at(0)),
            (std::vector<std::string>{"Prices", "Stock Price Change", "acme 12.5000 -3.0000",
                                      "zenith 104.0000 1.0000"}));
}

}  // namespace
}  // namespace mvn
