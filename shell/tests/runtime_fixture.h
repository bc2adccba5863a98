// An offscreen runtime for window tests: the application object, the real
// report host and a language stand-in that records the commands it is
// handed and runs a test's body as the program.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/program_runner.h"
#include "core/source_table.h"
#include "library/register_library.h"

#include "platform/host/application.h"
#include "platform/user/message.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "runtime/tests/app_file_fixture.h"
#include "shell/event_loop.h"
#include "shell/frame_window.h"
#include "shell/runtime_report_host.h"
#include "shell/start_runtime.h"
#include "tools/log/log_window.h"

namespace mvn {

class RecordingRunner : public ProgramRunner {
 public:
  std::vector<std::string> commands;
  std::function<bool()> program = [] { return true; };
  int depth = -2;

  bool PrepareCommand(int, std::string_view text, bool) override {
    commands.emplace_back(text);
    return true;
  }
  bool RunPrepared() override {
    ClearErrorState();
    depth = 0;
    bool ok = program();
    depth = -2;
    return ok;
  }
  void DropCallFrames() override { depth = -2; }
  int CallDepth() override { return depth; }
  SourceLocation CurrentLocation() override { return {1, "exe:main.mvn"}; }
  void ResetExecutor() override {}
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "shell_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(PlatformInit(argc, argv, true));
    ResetRunControl();
    ResetEventLoop();
    ClearShownBoxes();
    SetScriptedAnswers({});
    SetReportHost(&host);
    SetProgramRunner(&runner);
  }

  void TearDown() override {
    DestroyFrame();
    // Take the quit message the shutdown posted, and anything else left.
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    InstallDialogFilter(false);
    ResetEventLoop();
    ResetRunControl();
    SetReportHost(nullptr);
    SetScriptedAnswers({});
    ClearShownBoxes();
  }

  // The real language for the start-up: the core, the library and the
  // given tool kinds' calls, programs from the application file only.
  static void UseLanguage(std::initializer_list<void (*)()> register_calls) {
    StartCommandHooks().init_language = [calls = std::vector<void (*)()>(register_calls)] {
      if (!StartLanguageCore()) return false;
      RegisterLibrary();
      for (auto register_call : calls) register_call();
      SetProgramFiles({OpenApplicationFile, ProgramDirectory,
                       [](std::string_view, std::string*, std::string*, bool*) { return false; }});
      return true;
    };
  }

  // Starts an application whose one program, main.mvn, is `main`.
  StartResult StartWith(const std::string& main) {
    ApplicationContents contents;
    contents.icon = TestIcon();
    contents.options = 0x03;
    contents.programs.push_back({"main.mvn", false, {main.begin(), main.end()}});
    return Start(BuildApplicationFile(contents, nullptr).value_or(std::vector<std::uint8_t>{}));
  }

  StartResult Start(const std::vector<std::uint8_t>& image) {
    StartOptions options;
    options.app_file = scratch.Write("test.mva", image);
    return StartRuntime(options);
  }

  std::string ErrorLogText() const { return LogText(FindLog(FrameClient(), kErrorLogNumber)); }
  std::string PrintLogText() const { return LogText(FindLog(FrameClient(), kPrintLogNumber)); }

  RuntimeReportHost host;
  RecordingRunner runner;
  ScratchDir scratch;
};

}  // namespace mvn
