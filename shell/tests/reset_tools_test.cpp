// RESET's visit of the tool windows.
#include <gtest/gtest.h>

#include "shell/reset_tools.h"
#include "shell/tests/runtime_fixture.h"
#include "tools/framework/tool_record.h"

namespace mvn {
namespace {

using ResetToolsTest = RuntimeTest;

TEST_F(ResetToolsTest, TheLogFlagEmptiesPredefinedLogsAndClosesTheOthers) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x02)), StartResult::kStarted);
  HWND print_log = FindLog(FrameClient(), kPrintLogNumber);
  HWND error_log = FindLog(FrameClient(), kErrorLogNumber);
  HWND own = CreateLogWindow(FrameClient(), 3, "Own", kDefaultLogStyle);
  ASSERT_NE(own, 0);
  for (HWND log : {print_log, error_log, own}) AppendLogText(log, "text\r\n");
  // A value other than the default, so the full reset can be seen to restore kDefaultLogTabWidth.
  SetWindowWord(print_log, kToolKindWord1, 40);

  // Every flag but kResetLogs: Log 3 survives and the Print Log keeps its text.
  ResetTools(~kResetLogs);
  EXPECT_TRUE(IsWindow(own)) << "without the Log flag";
  EXPECT_EQ(LogText(print_log), "text\r\n");

  // -1 sets every flag: Log 3 is closed, while the predefined Logs stay open but emptied.
  ResetTools(-1);
  EXPECT_FALSE(IsWindow(own));
  for (HWND log : {print_log, error_log}) {
    ASSERT_TRUE(IsWindow(log));
    EXPECT_EQ(LogText(log), "");
    EXPECT_EQ(GetWindowWord(log, kToolKindWord1), kDefaultLogTabWidth);
  }
}

}  // namespace
}  // namespace mvn
