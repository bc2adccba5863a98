/*
 * Tests run control against a fake language runner and hooks owned by the fixture. SetUp resets
 * run control and installs hooks that return a tick count the test sets, and that count message
 * pumps, failed-run displays and frame closes. Tests then drive RunCommand, EnterRun and LeaveRun,
 * Yield, AbortRun and WaitForBreak. The fake runner records each prepared command and runs the
 * test's lambda as the program, so assertions can also be made from inside a run. The fatal boxes
 * land in host.boxes and the Error Log text in ErrorLog(), and tests check both afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/run_control.h"
#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

// A language stand-in: records the commands it is handed and runs a test's
// body as the program.
class FakeRunner : public ProgramRunner {
 public:
  struct Prepared {
    int kind;
    std::string text;
    bool scrambled;
  };
  std::vector<Prepared> prepared;
  bool prepare_ok = true;
  std::function<bool()> program = [] { return true; };
  // Outside RunPrepared the reported call depth is -2; it is 0 only while the program lambda runs.
  int depth = -2;
  int frames_dropped = 0;

  bool PrepareCommand(int kind, std::string_view text, bool scrambled) override {
    prepared.push_back({kind, std::string(text), scrambled});
    return prepare_ok;
  }
  bool RunPrepared() override {
    depth = 0;
    bool ok = program();
    depth = -2;
    return ok;
  }
  void DropCallFrames() override { ++frames_dropped; }
  int CallDepth() override { return depth; }
  SourceLocation CurrentLocation() override { return {3, "exe:main.mvn"}; }
  void ResetExecutor() override {}
};

class RunControlTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // Reset comes before the new hooks are installed, so the counters below start at zero against
    // a fresh run-control state.
    ResetRunControl();
    RunControlHooks hooks;
    hooks.tick_count = [this] { return ticks; };
    // Each pump is counted and then runs on_pump, so a test can act, for example abort, in the
    // middle of a pump that Yield or WaitForBreak makes; the hook always answers false.
    hooks.pump_messages = [this](bool) {
      ++pumps;
      if (on_pump) on_pump();
      return false;
    };
    hooks.show_failed_run = [this] { ++failed_runs_shown; };
    hooks.close_frame = [this] { ++frame_closes; };
    SetRunControlHooks(hooks);
  }
  void TearDown() override {
    ResetRunControl();
    ReportTest::TearDown();
  }

  FakeRunner runner;
  std::uint32_t ticks = 1000;
  int pumps = 0;
  std::function<void()> on_pump;
  int failed_runs_shown = 0;
  int frame_closes = 0;
};

TEST_F(RunControlTest, WithoutALanguageARunFailsWithAClearError) {
  EXPECT_EQ(RunCommand(kSourceStart, "RUN\"main.mvn\"", false), 0);
  EXPECT_EQ(ErrorLog(), "Unable to run programs: the language is not available.\r\n");
  EXPECT_EQ(RunsFailed(), 1);
  EXPECT_EQ(failed_runs_shown, 1);
  EXPECT_FALSE(RunFlag());
}

TEST_F(RunControlTest, RunCommandHandsTheTextToTheRunner) {
  SetProgramRunner(&runner);
  bool flag_seen = false;
  runner.program = [&] {
    flag_seen = RunFlag() && ProgramExecuting();
    return true;
  };
  EXPECT_EQ(RunCommand(kSourceEvent, "Proc1", true), 1);
  ASSERT_EQ(runner.prepared.size(), 1u);
  EXPECT_EQ(runner.prepared[0].kind, kSourceEvent);
  EXPECT_EQ(runner.prepared[0].text, "Proc1");
  EXPECT_TRUE(runner.prepared[0].scrambled);
  EXPECT_TRUE(flag_seen);
  EXPECT_FALSE(RunFlag());
  EXPECT_EQ(RunsFailed(), 0);
  EXPECT_EQ(failed_runs_shown, 0);
}

TEST_F(RunControlTest, FailedRunsAreCountedAndShown) {
  SetProgramRunner(&runner);
  // The first run fails through the program's own result after reporting error 1500, and the
  // second because PrepareCommand fails; both are counted and shown, and neither closes the frame.
  runner.program = [&] { return ReportError(1500) != 0; };
  EXPECT_EQ(RunCommand(kSourceStart, "RUN\"a.mvn\"", false), 0);
  runner.prepare_ok = false;
  EXPECT_EQ(RunCommand(kSourceStart, "RUN\"b.mvn\"", false), 0);
  EXPECT_EQ(RunsFailed(), 2);
  EXPECT_EQ(failed_runs_shown, 2);
  EXPECT_EQ(frame_closes, 0);
}

TEST_F(RunControlTest, RunStateInconsistenciesAreFatal) {
  EXPECT_TRUE(EnterRun());
  // The second EnterRun is refused and shows fatal E_MvF1. An unmatched LeaveRun shows E_MvF1
  // again, and a Yield outside a run shows E_MvF2, which gives three boxes in all.
  EXPECT_FALSE(EnterRun());
  LeaveRun();
  LeaveRun();
  Yield();
  ASSERT_EQ(host.boxes.size(), 3u);
  EXPECT_EQ(host.boxes[0].text, "FATAL: Internal error E_MvF1.  Exit Morvane?");
  EXPECT_EQ(host.boxes[1].text, "FATAL: Internal error E_MvF1.  Exit Morvane?");
  EXPECT_EQ(host.boxes[2].text, "FATAL: Internal error E_MvF2.  Exit Morvane?");
  EXPECT_FALSE(RunFlag());
}

TEST_F(RunControlTest, YieldPumpsAtMostEveryFiftyMilliseconds) {
  ASSERT_TRUE(EnterRun());
  struct Step {
    std::uint32_t advance;
    int pumps_after;
  };
  // Ticks after the start are 0, 49, 50 (a pump), 60, 109 (a pump, 59 since the last) and 309 (a
  // pump). A pump needs at least 50 ms since the last one, or since the run began.
  const Step steps[] = {{0, 0}, {49, 0}, {1, 1}, {10, 1}, {49, 2}, {200, 3}};
  for (const Step& step : steps) {
    ticks += step.advance;
    EXPECT_FALSE(Yield());
    EXPECT_EQ(pumps, step.pumps_after) << "after +" << step.advance;
  }
  // The 32-bit tick count wraps; the interval is still measured correctly.
  ticks = 0xFFFFFFF0u;
  // 0x30 - 0xFFFFFFF0 taken modulo 2^32 is 0x40, that is 64 ms, so the next Yield has to pump.
  Yield();
  int before = pumps;
  ticks = 0x00000030u;  // 64 ms later
  Yield();
  EXPECT_EQ(pumps, before + 1);
  LeaveRun();
}

TEST_F(RunControlTest, AbortDuringARunUnwindsWithoutLocationAndCloses) {
  SetProgramRunner(&runner);
  runner.program = [&] {
    host.program_running = true;  // the memory host follows no run flag
    // The pump that Yield makes after the 100 ms advance calls AbortRun. Yield then reports the
    // stop, and the break, exit-after-run and aborted error states are all set.
    on_pump = [] { AbortRun(); };
    ticks += 100;
    bool stopped = Yield();
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(BreakFlag());
    EXPECT_TRUE(ExitAfterRunFlag());
    EXPECT_EQ(CurrentErrorState(), ErrorState::kAborted);
    ReportStopped();
    host.program_running = false;
    return false;
  };
  // The aborted run returns 0 and drops the runner's call frames once. It logs the stop message,
  // closes the frame once because of the exit-after-run flag, and does not count as a shown
  // failure.
  EXPECT_EQ(RunCommand(kSourceStart, "RUN\"main.mvn\"", false), 0);
  EXPECT_EQ(runner.frames_dropped, 1);
  EXPECT_EQ(ErrorLog(), "The program has been stopped within an encrypted file.\r\n");
  EXPECT_EQ(frame_closes, 1);
  EXPECT_EQ(failed_runs_shown, 0);  // an abort brings no Error Log forward
}

TEST_F(RunControlTest, WaitForBreakPumpsUntilTheBreakFlagAndClearsIt) {
  int rounds = 0;
  on_pump = [&] {
    // AbortRun on the third pump sets the break flag; WaitForBreak returns true and leaves the
    // flag cleared.
    if (++rounds == 3) AbortRun();
  };
  EXPECT_TRUE(WaitForBreak());
  EXPECT_EQ(rounds, 3);
  EXPECT_FALSE(BreakFlag());
}

}  // namespace
}  // namespace mvn
