// Tools driven by a real program: the user's close of a program Log asks its
// SetProc procedure with the event vector (the procedure keeps the Log by
// setting element 7 to 0), and Log settings read back from the window.
#include <gtest/gtest.h>

#include <string>

#include "core/program_forms.h"
#include "core/program_runner.h"
#include "core/source_table.h"
#include "core/symbol_table.h"
#include "library/register_library.h"
#include "platform/user/system_metrics.h"
#include "runtime/run_control.h"
#include "shell/tests/runtime_fixture.h"
#include "tools/framework/tool_record.h"
#include "tools/log/log_calls.h"

namespace mvn {
namespace {

class ToolProgramTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseLanguage({RegisterLogCalls});
  }
  void TearDown() override {
    StartCommandHooks() = {};
    RuntimeTest::TearDown();
  }

  // main.mvn makes Log 5 with the procedure "watch" as its SetProc; "keep"
  // decides what watch leaves in element 7; closer.mvn is a macro.
  std::vector<std::uint8_t> Program() {
    const std::string main =
        "PROC watch(v)\r\n"
        "  PRINT \"event\", v[1], v[2], v[3], v[4], v[5], v[6], v[7]\r\n"
        "  IF keep = 2 THEN\r\n"
        "    PRINT nosuch\r\n"
        "  END IF\r\n"
        "  v[7] = 1 - keep\r\n"
        "END PROC\r\n"
        "keep = 1\r\n"
        "LogNew(5; \"Watched\")\r\n"
        "LogSetProc(watch)\r\n"
        "LogControl(_Show)\r\n";
    const std::string closer = "PRINT \"macro\"\r\n";
    ApplicationContents contents;
    contents.icon = TestIcon();
    contents.options = 0x03;
    contents.programs.push_back({"main.mvn", false, {main.begin(), main.end()}});
    contents.programs.push_back({"closer.mvn", false, {closer.begin(), closer.end()}});
    return BuildApplicationFile(contents, nullptr).value_or(std::vector<std::uint8_t>{});
  }

  static HWND Log5() { return FindLog(FrameClient(), 5); }
  static std::string PrintLogText() { return LogText(FindLog(FrameClient(), kPrintLogNumber)); }
  static void Run(const std::string& text) { RunCommand(kSourceEvent, text, false); }
  static bool VectorExists() { return LookupName("_auto_vec", LookupMode::kFindOnly) != nullptr; }
};

TEST_F(ToolProgramTest, TheProcedureDecidesWhetherTheLogCloses) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  ASSERT_NE(Log5(), 0);

  // keep = 1: element 7 becomes 0, the Log stays, the vector is left.
  SendMessage(Log5(), WM_CLOSE, 0, 0);
  ASSERT_NE(Log5(), 0);
  EXPECT_EQ(PrintLogText(),
            "event\t     1.0000\t     0.0000\t     5.0000\t   256.0000\t     0.0000\t     0.0000\t     1.0000\r\n");
  EXPECT_TRUE(VectorExists());

  // An error in the procedure keeps the Log too.
  Run("keep = 2");
  SendMessage(Log5(), WM_CLOSE, 0, 0);
  EXPECT_NE(Log5(), 0);
  EXPECT_NE(ErrorLogText().find("Unable to print an undefined variable."), std::string::npos);

  // keep = 0: element 7 stays 1, the Log closes and its vector is deleted;
  // the two vectors left behind keep their names, so this one had the third.
  Run("keep = 0");
  SendMessage(Log5(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Log5(), 0);
  EXPECT_NE(LookupName("_auto_vec_1", LookupMode::kFindOnly), nullptr);
  EXPECT_EQ(LookupName("_auto_vec_2", LookupMode::kFindOnly), nullptr);
}

TEST_F(ToolProgramTest, ARemovedProcedureOrNoBindingLetsTheLogClose) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  Run("keep = 1");
  // RESET 4 removes the procedures: the binding is dropped without a call.
  Run("RESET 4");
  const std::string before = PrintLogText();
  SendMessage(Log5(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Log5(), 0);
  EXPECT_EQ(PrintLogText(), before);

  Run("LogNew(5)");
  SendMessage(Log5(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Log5(), 0);
}

TEST_F(ToolProgramTest, AMacroNameRunsThatProgram) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  Run("LogNew(6)");
  Run("LogSetProc(\"closer\")");
  SendMessage(FindLog(FrameClient(), 6), WM_CLOSE, 0, 0);
  EXPECT_NE(PrintLogText().find("macro\r\n"), std::string::npos) << PrintLogText();
  // Setting an empty name removes the binding.
  Run("LogNew(7)");
  Run("LogSetProc(\"closer\")");
  Run("LogSetProc(\"\")");
  const std::string before = PrintLogText();
  SendMessage(FindLog(FrameClient(), 7), WM_CLOSE, 0, 0);
  EXPECT_EQ(FindLog(FrameClient(), 7), 0);
  EXPECT_EQ(PrintLogText(), before);
}

// When _auto_vec and its three other names are all taken, all four are
// deleted and the vector takes the first name again.
TEST_F(ToolProgramTest, AllFourVectorNamesTakenAreFreed) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  Run("_auto_vec = 1");
  Run("_auto_vec_1 = 1");
  Run("_auto_vec_2 = 1");
  Run("_auto_vec_3 = 1");
  Run("keep = 1");
  SendMessage(Log5(), WM_CLOSE, 0, 0);
  EXPECT_NE(Log5(), 0);
  EXPECT_TRUE(VectorExists());  // the event's own vector, left by the procedure
  for (const char* name : {"_auto_vec_1", "_auto_vec_2", "_auto_vec_3"}) {
    EXPECT_EQ(LookupName(name, LookupMode::kFindOnly), nullptr) << name;
  }
}

// A statement longer than 255 characters is not run: the tool's own
// behaviour applies (the Log closes).
TEST_F(ToolProgramTest, AnEventStatementOver255CharactersIsNotRun) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  Run("LogNew(6)");
  Run("LogSetProc(\"" + std::string(240, 'm') + "\")");
  const std::string before = PrintLogText();
  SendMessage(FindLog(FrameClient(), 6), WM_CLOSE, 0, 0);
  EXPECT_EQ(FindLog(FrameClient(), 6), 0);
  EXPECT_EQ(PrintLogText(), before);
  EXPECT_EQ(ErrorLogText(), "");
}

// _SetTabs takes a width position value: a fraction is that share of the
// Log's client width, converted to dialog units; _Default puts back 16.
TEST_F(ToolProgramTest, SetTabsTakesAWidthInDialogUnits) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  Run("LogNew(7)");
  const HWND log = FindLog(FrameClient(), 7);
  ASSERT_NE(log, 0);
  RECT client{};
  GetClientRect(log, &client);
  const int base = LOWORD(static_cast<DWORD>(GetDialogBaseUnits()));
  const int half = (client.right + 1) / 2;  // a fraction rounds to the nearest pixel
  Run("LogControl(_SetTabs; 0.5)");
  EXPECT_EQ(GetWindowWord(log, kToolKindWord1), (base / 2 + 4 * half) / base);
  Run("LogControl(_SetTabs; 40)");
  EXPECT_EQ(GetWindowWord(log, kToolKindWord1), (base / 2 + 4 * 40) / base);
  Run("LogControl(_SetTabs; _Default)");
  EXPECT_EQ(GetWindowWord(log, kToolKindWord1), kDefaultLogTabWidth);
  EXPECT_EQ(ErrorLogText(), "");
}

// _Show: a program Log keeps its place and becomes positioned; a predefined
// Log is placed automatically and stays so.
TEST_F(ToolProgramTest, ShowingPositionsProgramLogsOnly) {
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  auto positioned = [](HWND log) { return (GetWindowWord(log, kToolFlags) & kToolPositioned) != 0; };
  Run("LogNew(8)");
  const HWND log = FindLog(FrameClient(), 8);
  EXPECT_FALSE(positioned(log));
  Run("LogControl(_Show)");
  EXPECT_TRUE(positioned(log));
  Run("LogSelect(-2)");
  Run("LogControl(_Show)");
  EXPECT_FALSE(positioned(FindLog(FrameClient(), kErrorLogNumber)));
  EXPECT_EQ(ErrorLogText(), "");
}

// A protected program's procedures have private names: its SetProc
// procedure is called by a scrambled statement with a private event vector,
// and no public variable is left behind.
TEST_F(ToolProgramTest, APrivateProcedureOfAProtectedProgramGetsItsEvents) {
  const std::string main =
      "PROC guard(v)\r\n"
      "  PRINT \"guarded\", v[3], v[7]\r\n"
      "  v[7] = 0\r\n"
      "END PROC\r\n"
      "LogNew(6; \"Guarded\")\r\n"
      "LogSetProc(guard)\r\n";
  std::vector<char> text(main.begin(), main.end());
  ASSERT_TRUE(ProtectText(text));
  ApplicationContents contents;
  contents.icon = TestIcon();
  contents.options = 0x03;
  contents.programs.push_back({"main.mvn", false, {text.begin(), text.end()}, true});
  ASSERT_EQ(Start(BuildApplicationFile(contents, nullptr).value_or(std::vector<std::uint8_t>{})),
            StartResult::kStarted);
  const HWND log = FindLog(FrameClient(), 6);
  ASSERT_NE(log, 0);
  SendMessage(log, WM_CLOSE, 0, 0);
  EXPECT_EQ(FindLog(FrameClient(), 6), log) << "the procedure kept the Log open";
  EXPECT_EQ(PrintLogText(), "guarded\t     6.0000\t     1.0000\r\n");
  EXPECT_EQ(ErrorLogText(), "");
  EXPECT_FALSE(VectorExists()) << "the vector's name is private";
}

}  // namespace
}  // namespace mvn
