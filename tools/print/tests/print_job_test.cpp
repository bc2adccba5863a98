// The program document when printing is cancelled: "Stop Printing" marks it
// cancelled and drops what it held, and the next program print asks whether
// to start a fresh document.
#include "tools/print/print_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/gdi/printer.h"
#include "platform/gdi/text.h"
#include "platform/host/application.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"
#include "tools/print/abort_dialog.h"

namespace mvn {
namespace {

// The page text of the abort dialog while the user has pressed its button.
std::string g_page_text;

bool StopPrinting(HWND, PrintPage& page) {
  const HWND dialog = ShownAbortDialog();
  if (!dialog) return false;
  SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  char text[32] = {};
  GetDlgItemText(dialog, 102, text, sizeof text);
  g_page_text = text;
  return page.NewPage();
}

bool DrawOneLine(HWND, PrintPage& page) {
  TextOut(page.dc(), 0, page.position(), "fresh", 5);
  return true;
}

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "tool_print_tests";
    static char* argv[] = {name, nullptr};
    PlatformInit(argc, argv, true);
    // The abort dialog exists only where someone can press its button.
    SetHeadless(false);
    directory_ = std::filesystem::temp_directory_path() / ("mvn-print-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
    SetPrintDirectory(directory_.string());
    SetReportHost(&host_);
    RegisterClass(ToolClass());
    tool_ = CreateWindow("MvnTestPrintedTool", "Tool", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
  }
  void TearDown() override {
    EndProgramDocument(false);
    DestroyWindow(tool_);
    SetReportHost(nullptr);
    SetPrintDirectory("");
    SetHeadless(true);
    std::filesystem::remove_all(directory_);
  }

  static const WNDCLASS* ToolClass() {
    static WNDCLASS wc = [] {
      WNDCLASS c;
      c.lpfnWndProc = DefWindowProc;
      c.lpszClassName = "MvnTestPrintedTool";
      return c;
    }();
    return &wc;
  }

  int Files() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(directory_)) count += entry.path().filename().string()[0] != '.';
    return count;
  }

  MemoryReportHost host_;
  std::filesystem::path directory_;
  HWND tool_ = 0;
};

TEST_F(PrintJobTest, StopPrintingCancelsAndTheNextPrintOffersAFreshDocument) {
  // The user's cancel is no failure of the program.
  EXPECT_TRUE(PrintTool(tool_, {PrintMode::kProgram, 0, {}}, StopPrinting));
  EXPECT_EQ(g_page_text, "Cancelling...");
  EXPECT_TRUE(ProgramDocumentOpen()) << "the cancelled document stays until answered";
  EXPECT_EQ(ShownAbortDialog(), 0);

  const std::string question =
      "The current document (\"Tool\") has been cancelled.  Do you want to start a fresh document?";
  host_.answers = {kAnswerNo};
  EXPECT_TRUE(PrintTool(tool_, {PrintMode::kProgram, 0, {}}, DrawOneLine));
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, question);

  host_.answers = {kAnswerYes};
  EXPECT_TRUE(PrintTool(tool_, {PrintMode::kProgram, 0, {}}, DrawOneLine));
  EndProgramDocument(true);
  EXPECT_EQ(host_.boxes.size(), 2u);
  EXPECT_EQ(Files(), 1) << "only the fresh document was printed";
}

}  // namespace
}  // namespace mvn
