/*
 * Starts the runtime from application files built in memory and checks what start-up does with
 * them. Files that cannot be read end with one message box and no frame, the start index chooses
 * which program's RUN command reaches the recording runner, a scrambled program directory is
 * restored, and the option byte shapes the frame. Later cases check a run's effects: a failed
 * start run shows the hidden frame and the Error Log, the wait cursor shows during a run except
 * inside a dialog, and without a runner the start run fails. Tests that start several times
 * destroy the frame and reset the event loop between starts.
 */
#include <gtest/gtest.h>

#include "core/program_forms.h"
#include "platform/user/cursor.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "runtime/runtime_state.h"
#include "shell/tests/runtime_fixture.h"

namespace mvn {
namespace {

using StartRuntimeTest = RuntimeTest;

TEST_F(StartRuntimeTest, UnusableApplicationFilesEndWithoutAFrame) {
  std::vector<std::uint8_t> no_signature = TestApplication({"main.mvn"}, 0x03);
  no_signature[kHeaderOffset] = 'X';
  std::vector<std::uint8_t> short_file(kHeaderOffset + 10, 0);
  struct Case {
    const char* what;
    std::string file;
  };
  // An empty name, a path never written, an image whose byte at kHeaderOffset no longer matches
  // the signature, and a zero-filled file only 10 bytes past the header offset.
  const Case cases[] = {
      {"no file named", ""},
      {"missing file", scratch.File("missing.mva")},
      {"no MV signature", scratch.Write("bad.mva", no_signature)},
      {"short file", scratch.Write("short.mva", short_file)},
  };
  // Boxes are cleared before each start so exactly one box is counted per file; the runner gets no
  // command because no program is run.
  for (const Case& c : cases) {
    ClearShownBoxes();
    StartOptions options;
    options.app_file = c.file;
    EXPECT_EQ(StartRuntime(options), StartResult::kInvalidFile) << c.what;
    EXPECT_EQ(FrameWindow(), 0) << c.what;
    EXPECT_TRUE(runner.commands.empty()) << c.what;
    ASSERT_EQ(ShownBoxes().size(), 1u) << c.what;
    EXPECT_EQ(ShownBoxes()[0].text, "Invalid file format.") << c.what;
    EXPECT_EQ(ShownBoxes()[0].caption, "Morvane Runtime") << c.what;
  }
}

TEST_F(StartRuntimeTest, StartIndexOutOfRangeRunsTheFirstProgram) {
  struct Case {
    std::int16_t index;
    const char* command;
  };
  // Indices 1 and 2 pick b.mvn and c.mvn, so the index counts from 0; 3 lies past the three
  // programs and -1 below them, and both fall back to a.mvn, as 0 does.
  const Case cases[] = {{1, "RUN\"b.mvn\""}, {2, "RUN\"c.mvn\""}, {3, "RUN\"a.mvn\""},
                        {-1, "RUN\"a.mvn\""}, {0, "RUN\"a.mvn\""}};
  for (const Case& c : cases) {
    std::vector<std::uint8_t> image = TestApplication({"a.mvn", "b.mvn", "c.mvn"}, 0x02);
    PatchStartIndex(image, c.index);
    runner.commands.clear();
    ASSERT_EQ(Start(image), StartResult::kStarted) << c.index;
    ASSERT_EQ(runner.commands.size(), 1u);
    EXPECT_EQ(runner.commands[0], c.command) << c.index;
    EXPECT_EQ(Runtime().frame_title, "Test App");
    DestroyFrame();
    ResetEventLoop();
  }
}

// A protected application keeps its program directory scrambled; start-up
// restores it with the block scrambler and runs the start program.
TEST_F(StartRuntimeTest, ScrambledProgramDirectoryIsRestored) {
  std::vector<std::uint8_t> image = TestApplication({"a.mvn", "b.mvn"}, 0x02);
  PatchStartIndex(image, 1);
  // Only the two directory entries are scrambled, in place; with start index 1 the expected RUN of
  // b.mvn shows the entries were read back in order.
  std::span<std::uint8_t> entries(image.data() + kDirectoryOffset, 2 * kDirectoryEntrySize);
  ScrambleBlock(entries);
  ASSERT_GE(entries[0], 0x80) << "the reader must see a scrambled directory";
  ASSERT_EQ(Start(image), StartResult::kStarted);
  ASSERT_EQ(runner.commands.size(), 1u);
  EXPECT_EQ(runner.commands[0], "RUN\"b.mvn\"");
}

TEST_F(StartRuntimeTest, WindowOptionsDecideTheFrame) {
  struct Case {
    std::uint8_t options;
    bool visible;
    bool iconic;
    bool zoomed;
    bool sizing;    // sizing border and maximize box
    bool minimize;  // minimize box
  };
  // Read from the cases: 0x02 shows the frame, 0x04 with it makes it iconic, 0x08 zoomed, 0x10
  // drops the sizing border and maximize box, 0x20 the minimize box; 0x00 leaves it hidden and
  // 0x03 behaves like 0x02.
  const Case cases[] = {
      {0x00, false, false, false, true, true},  {0x02, true, false, false, true, true},
      {0x06, true, true, false, true, true},    {0x0A, true, false, true, true, true},
      {0x12, true, false, false, false, true},  {0x22, true, false, false, true, false},
      {0x03, true, false, false, true, true},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Start(TestApplication({"main.mvn"}, c.options)), StartResult::kStarted);
    HWND frame = FrameWindow();
    ASSERT_NE(frame, 0);
    auto style = static_cast<DWORD>(GetWindowLong(frame, GWL_STYLE));
    // Copied to int so failure messages print the option as a number, not as a character.
    int o = c.options;
    EXPECT_EQ(IsWindowVisible(frame) != 0, c.visible) << o;
    EXPECT_EQ(IsIconic(frame) != 0, c.iconic) << o;
    EXPECT_EQ(IsZoomed(frame) != 0, c.zoomed) << o;
    EXPECT_EQ((style & WS_THICKFRAME) != 0, c.sizing) << o;
    EXPECT_EQ((style & WS_MAXIMIZEBOX) != 0, c.sizing) << o;
    EXPECT_EQ((style & WS_MINIMIZEBOX) != 0, c.minimize) << o;
    EXPECT_TRUE(ShownBoxes().empty()) << o;
    DestroyFrame();
    ResetEventLoop();
  }
}

TEST_F(StartRuntimeTest, AFailedRunShowsTheHiddenFrameAndTheErrorLog) {
  // Option 0x00 starts the frame hidden, so its visibility comes from the failure; the location in
  // the expected text is RecordingRunner's CurrentLocation.
  runner.program = [] { return ReportError(1500) != 0; };
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x00)), StartResult::kStarted);
  HWND frame = FrameWindow();
  EXPECT_TRUE(IsWindowVisible(frame));
  HWND error_log = FindLog(FrameClient(), kErrorLogNumber);
  EXPECT_TRUE(IsWindowVisible(error_log));
  EXPECT_EQ(ErrorLogText(),
            "\r\nAt line 1 in \"exe:main.mvn\"\r\nUnspecified error condition detected.\r\n");
  EXPECT_EQ(RunsFailed(), 1);
}

// While a program runs the hourglass shows, except while the user answers
// a dialog; after the run the windows have their own cursors again.
std::vector<HCURSOR> g_cursors_seen;

// Records the cursor while the dialog is up, at the moment OK is pressed, then closes the dialog.
BOOL RecordCursorOnOk(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg != WM_COMMAND || LOWORD(wParam) != IDOK) return FALSE;
  g_cursors_seen.push_back(GetCursor());
  EndDialog(dialog, IDOK);
  return TRUE;
}

TEST_F(StartRuntimeTest, TheHourglassShowsWhileAProgramRuns) {
  g_cursors_seen.clear();
  // The cursor is recorded before the dialog, inside it and after it, giving wait, 0, wait, and 0
  // once the run is over.
  runner.program = [] {
    g_cursors_seen.push_back(GetCursor());
    DialogTemplate tpl;
    tpl.caption = "Question";
    tpl.cx = 100;
    tpl.cy = 40;
    tpl.items = {{IDOK, "BUTTON", "OK", DWORD{BS_DEFPUSHBUTTON}, 30, 10, 40, 14}};
    DialogBox(0, tpl, FrameWindow(), RecordCursorOnOk);
    g_cursors_seen.push_back(GetCursor());
    return true;
  };
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x00)), StartResult::kStarted);
  const HCURSOR wait = LoadCursor(0, IDC_WAIT);
  EXPECT_EQ(g_cursors_seen, (std::vector<HCURSOR>{wait, 0, wait}));
  EXPECT_EQ(GetCursor(), 0);
}

TEST_F(StartRuntimeTest, WithoutALanguageTheStartRunFails) {
  SetProgramRunner(nullptr);
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x02)), StartResult::kStarted);
  EXPECT_EQ(ErrorLogText(), "Unable to run programs: the language is not available.\r\n");
  EXPECT_EQ(RunsFailed(), 1);
}

}  // namespace
}  // namespace mvn
