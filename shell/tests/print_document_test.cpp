// The program document and separate documents in a running runtime: the
// user's Print command between LPRINTs prints a document of its own and the
// program document goes on where it was; a printer that cannot be opened is
// reported.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program_runner.h"
#include "core/source_table.h"
#include "library/register_library.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/profile.h"
#include "runtime/run_control.h"
#include "shell/tests/runtime_fixture.h"
#include "tools/framework/tool_commands.h"
#include "tools/log/log_calls.h"
#include "tools/print/print_calls.h"
#include "tools/print/print_job.h"

namespace mvn {
namespace {

class PrintDocumentTest : public RuntimeTest {
 protected:
  // Points win.ini and the print directory into the scratch directory, so each test starts with
  // its own printer setting and no printed files, and makes start-up load the real language with
  // only the Log and Print calls.
  void SetUp() override {
    RuntimeTest::SetUp();
    SetWinIniPath(scratch.File("win.ini"));
    SetPrintDirectory(scratch.File("printed"));
    UseLanguage({RegisterLogCalls, RegisterPrintCalls});
  }
  // The program document is ended before the runtime goes down. The start hooks are cleared so the
  // next test's start-up does not load this language, and the paths are reset only after the base
  // teardown.
  void TearDown() override {
    EndProgramDocument(false);
    StartCommandHooks() = {};
    RuntimeTest::TearDown();
    SetPrintDirectory("");
    SetWinIniPath("");
  }

  // Lists finished documents only, sorted so comparisons do not depend on directory order; the
  // list is empty while the directory has not been created.
  std::vector<std::string> Printed() {
    std::vector<std::string> names;
    const std::filesystem::path directory = scratch.File("printed");
    if (!std::filesystem::exists(directory)) return names;
    // Open documents are hidden temporary files until they end.
    for (const auto& entry : std::filesystem::directory_iterator(directory))
      if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  static void Run(const std::string& text) { RunCommand(kSourceEvent, text, false); }
};

// The first LPRINT opens the program document without writing a file. Print on Log 5 writes a file
// named after that Log's title at once, and LFLUSH then ends the program document under the Print
// Log's title.
TEST_F(PrintDocumentTest, UserPrintBetweenLprintsIsASeparateDocument) {
  ASSERT_EQ(StartWith("LogNew(5; \"Notes\")\r\nPRINT #5; \"note\"\r\n"), StartResult::kStarted);
  Run("LPRINT \"first\"");
  ASSERT_TRUE(ProgramDocumentOpen());
  EXPECT_TRUE(Printed().empty());

  SendMessage(FindLog(FrameClient(), 5), WM_COMMAND, kCmdPrint, 0);
  EXPECT_EQ(Printed(), std::vector<std::string>{"Morvane Runtime-Notes.pdf"});
  EXPECT_TRUE(ProgramDocumentOpen()) << "the program document waits";

  Run("LPRINT \"second\"\r\nLFLUSH");
  EXPECT_FALSE(ProgramDocumentOpen());
  EXPECT_EQ(Printed(), (std::vector<std::string>{"Morvane Runtime-Notes.pdf",
                                                 "Morvane Runtime-Print Log.pdf"}));
  EXPECT_EQ(ErrorLogText(), "");
}

// The device entry names a printer that cannot be opened, so LPRINT leaves the driver message in
// the Error Log and no document.
TEST_F(PrintDocumentTest, APrinterThatCannotBeOpenedIsReported) {
  WriteProfileString("windows", "device", "Nowhere,CUPS,CUPS:");
  ASSERT_EQ(StartWith("PRINT \"start\"\r\n"), StartResult::kStarted);
  Run("LPRINT \"lost\"");
  EXPECT_NE(ErrorLogText().find("Unable to print.  Check the Control Panel for the correct driver "
                                "and port selection."),
            std::string::npos)
      << ErrorLogText();
  EXPECT_FALSE(ProgramDocumentOpen());
  EXPECT_TRUE(Printed().empty());
}

}  // namespace
}  // namespace mvn
