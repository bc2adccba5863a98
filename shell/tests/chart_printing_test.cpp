// A printed Chart: laid out again in the printer's measures and drawn as
// lines and text, so the PDF holds the titles, key entries and axis labels
// as text and no picture of the window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/pdf_reading.h"
#include "shell/tests/mvnrun_process_fixture.h"

namespace mvn {
namespace {

class ChartPrintingTest : public MvnRunProcessTest {
 protected:
  // The one PDF file the run printed, shell-quoted; empty when there is
  // not exactly one.
  std::string PrintedFile() {
    std::string quoted;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.File("printed"))) {
      quoted = "'" + entry.path().string() + "'";
      ++count;
    }
    return count == 1 ? quoted : std::string();
  }
};

TEST_F(ChartPrintingTest, APrintedChartIsTextAndLines) {
  const std::string program =
      "FOR i = 1 TO 48\r\n"
      "  orders[i] = 50 + 30 * SIN(i / 5)\r\n"
      "NEXT i\r\n"
      "ChartNew(1, 2; \"Sales\")\r\n"
      "ChartControl(_Size; 0, 0, 500, 350)\r\n"
      "ChartControl(_Show)\r\n"
      "ChartControlPane(_Size; 0, 0.6, _Right)\r\n"
      "ChartSetKey(\"Orders\")\r\n"
      "ChartLine(orders)\r\n"
      "ChartSelectPane(2)\r\n"
      "ChartControlPane(_Size; 0.6, 0.4, _Left)\r\n"
      "ChartSetKey(\"Volume\", 3)\r\n"
      "ChartBar(orders; 4)\r\n"
      "ChartSetTitle(\"Monthly sales\")\r\n"
      // A bottom title keeps its first 59 characters.
      "ChartSetTitle(\"Sales by month of the year 1991 for every one of the branches of t\", _Bottom)\r\n"
      "ChartControlKey(_Size; _Right, _Top)\r\n"
      "ChartControlKey(_Show)\r\n"
      "ChartControl(_Print)\r\n"
      "LFLUSH\r\n";
  scratch.Write("prog.mvn", {program.begin(), program.end()});
  const Outcome outcome = Run("--headless --print-dir printed --program prog.mvn");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string quoted = PrintedFile();
  ASSERT_FALSE(quoted.empty());
  const std::string text = CommandOutput("pdftotext -layout " + quoted + " -");
  for (const char* expected : {"Monthly sales", "Key", "Orders", "Volume", "45", "80",
                               "Sales by month of the year 1991 for every one of the branch\n"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
  }
  // pdfimages lists no picture after its two heading lines.
  const std::string images = CommandOutput("pdfimages -list " + quoted);
  std::size_t lines = 0;
  for (char c : images) lines += c == '\n';
  EXPECT_EQ(lines, 2u) << images;
}

// The File menu's Print command prints the active Chart as a document of
// its own.
TEST_F(ChartPrintingTest, TheUsersPrintCommandPrintsTheActiveChart) {
  const std::string program =
      "FOR i = 1 TO 30\r\n"
      "  v[i] = i\r\n"
      "NEXT i\r\n"
      "ChartNew(1; \"Printed\")\r\n"
      "ChartControl(_Show)\r\n"
      "ChartLine(v)\r\n"
      "ChartSetTitle(\"By the user\")\r\n";
  scratch.Write("prog.mvn", {program.begin(), program.end()});
  const std::string script = "menu File/Print\n";
  scratch.Write("input.txt", {script.begin(), script.end()});
  const Outcome outcome = Run("--headless --print-dir printed --script input.txt --program prog.mvn");
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::string quoted = PrintedFile();
  ASSERT_FALSE(quoted.empty());
  const std::string text = CommandOutput("pdftotext -layout " + quoted + " -");
  EXPECT_NE(text.find("By the user"), std::string::npos) << text;
  EXPECT_NE(text.find("30"), std::string::npos) << text;
}

}  // namespace
}  // namespace mvn
