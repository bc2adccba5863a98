// The abort question during a run of a real program: the language runs the
// start program while the abort command waits in the queue.
#include <gtest/gtest.h>

#include <string>

#include "core/program_runner.h"
#include "core/source_table.h"
#include "library/register_library.h"
#include "shell/frame_menu.h"
#include "shell/shutdown.h"
#include "shell/tests/runtime_fixture.h"

namespace mvn {
namespace {

class AbortRealRunTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    UseLanguage({});
    // The frame exists once the tools are set up; the abort command is then
    // queued for the first time the run lets the event loop in.
    StartCommandHooks().init_tools = [] {
      PostMessage(FrameWindow(), WM_COMMAND, kCmdAbort, 0);
      return true;
    };
    ShutdownCommandHooks().before_tools_destroyed = [this] {
      final_print = LogText(FindLog(FrameClient(), kPrintLogNumber));
      final_error = LogText(FindLog(FrameClient(), kErrorLogNumber));
    };
  }
  void TearDown() override {
    StartCommandHooks() = {};
    ShutdownCommandHooks().before_tools_destroyed = nullptr;
    RuntimeTest::TearDown();
  }

  std::vector<std::uint8_t> Program() {
    const std::string text = "PRINT \"before\"\r\nIDLE 0.2\r\nPRINT \"after\"\r\n";
    ApplicationContents contents;
    contents.icon = TestIcon();
    contents.options = 0x03;
    contents.title = "Test App";
    contents.programs.push_back({"main.mvn", false, {text.begin(), text.end()}});
    return BuildApplicationFile(contents, nullptr).value_or(std::vector<std::uint8_t>{});
  }

  std::string final_print;
  std::string final_error;
};

// Yes: the run stops without a location line and the runtime closes.
TEST_F(AbortRealRunTest, YesStopsTheRunAndClosesTheRuntime) {
  SetScriptedAnswers({IDYES});
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  ASSERT_FALSE(ShownBoxes().empty());
  EXPECT_EQ(ShownBoxes()[0].text, "Abort Test App?");
  EXPECT_EQ(FrameWindow(), 0);
  EXPECT_EQ(final_print, "before\r\n");
  EXPECT_EQ(final_error.find("At line"), std::string::npos) << final_error;
  EXPECT_EQ(RunsFailed(), 1);
}

// No: the run goes on to its end and the runtime stays.
TEST_F(AbortRealRunTest, NoLetsTheRunGoOn) {
  SetScriptedAnswers({IDNO});
  ASSERT_EQ(Start(Program()), StartResult::kStarted);
  ASSERT_FALSE(ShownBoxes().empty());
  EXPECT_EQ(ShownBoxes()[0].text, "Abort Test App?");
  ASSERT_NE(FrameWindow(), 0);
  EXPECT_EQ(LogText(FindLog(FrameClient(), kPrintLogNumber)), "before\r\nafter\r\n");
  EXPECT_EQ(ErrorLogText(), "");
  EXPECT_EQ(RunsFailed(), 0);
}

}  // namespace
}  // namespace mvn
