// The Open and Save As dialogs driven as a user would: names typed into the
// field and the default button pressed. A directory or a pattern is gone
// into and shown; only a plain name is chosen.
#include "library/file_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/application.h"
#include "platform/kernel/dos_path.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// These are the control identifiers the helpers read: the name field, the file and directory
// lists, the current-directory text and the label above the field.
enum : int { kNameField = 1010, kFileList = 1020, kDirectoryList = 1021, kDirectoryText = 1030, kLabel = 1040 };

// What the dialog showed when each typed name was given to it.
struct Seen {
  std::string label;
  std::string directory;
  std::string field;
  std::vector<std::string> files;
  std::vector<std::string> directories;
};

// The queue of typed names and the snapshots are function-level statics because TypeIntoDialog is
// a plain function handed to SetMessageFilter and has no state of its own.
std::deque<std::string>& Typed() {
  static std::deque<std::string> typed;
  return typed;
}
std::vector<Seen>& SeenBefore() {
  static std::vector<Seen> seen;
  return seen;
}
// The dialog last answered. While it is set no further name is typed, so a second name cannot
// arrive before the dialog has handled the posted command.
HWND g_answered = 0;

// Any text longer than the 255 characters the buffer holds is cut short.
std::string ItemText(HWND dialog, int id) {
  char text[256] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> ListItems(HWND dialog, int id) {
  std::vector<std::string> items;
  const HWND list = GetDlgItem(dialog, id);
  // A dialog without this list gives an empty list instead of failing.
  if (!list) return items;
  const auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(text);
  }
  return items;
}

// Types the next name into the dialog that has the focus and presses OK
// (Cancel when the name is empty).
bool TypeIntoDialog(int code, MSG& msg) {
  // Only messages from a dialog's own loop are looked at, and returning false every time lets each
  // message go on to its normal handling.
  if (code != MSGF_DIALOGBOX) return false;
  if (g_answered) {
    // The posted OK or Cancel has reached the dialog, so typing may resume with the next message.
    if (msg.hwnd == g_answered && msg.message == WM_COMMAND) g_answered = 0;
    return false;
  }
  const HWND focus = GetFocus();
  if (Typed().empty() || !focus) return false;
  const HWND dialog = GetParent(focus);
  // The focus must be in a window whose parent has the name field, so message boxes and other
  // windows are left alone.
  if (!GetDlgItem(dialog, kNameField)) return false;
  // The dialog's state is recorded before typing, so each entry shows what the previous name led
  // to.
  SeenBefore().push_back({ItemText(dialog, kLabel), ItemText(dialog, kDirectoryText), ItemText(dialog, kNameField),
                          ListItems(dialog, kFileList), ListItems(dialog, kDirectoryList)});
  const std::string typed = Typed().front();
  Typed().pop_front();
  SetDlgItemText(dialog, kNameField, typed.c_str());
  // An empty name presses Cancel, which makes FileDialog return no value.
  PostMessage(dialog, WM_COMMAND, typed.empty() ? IDCANCEL : IDOK, 0);
  g_answered = dialog;
  return false;
}

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These are static so that the arguments outlive SetUp.
    static int argc = 1;
    static char name[] = "library_tests";
    static char* argv[] = {name, nullptr};
    PlatformInit(argc, argv, true);
    RegisterStandardControls();
    // Headless mode is switched off so the dialogs really run; TearDown switches it back on.
    SetHeadless(false);
    SetReportHost(&host_);
    // A directory named after the process id keeps overlapping runs apart. It holds data, with
    // a.txt, b.log and the subdirectory old inside it.
    root_ = std::filesystem::temp_directory_path() / ("mvn-dialog-" + std::to_string(getpid()));
    std::filesystem::create_directories(root_ / "data" / "old");
    std::ofstream(root_ / "data" / "a.txt") << "a";
    std::ofstream(root_ / "data" / "b.log") << "b";
    // Drive 3 is mapped onto the temporary root, which the tests reach as d:.
    ConfigureDosDrive(3, root_.string());
    SetDosDrive(3);
    SetMessageFilter(TypeIntoDialog);
    // The remembered pattern carries over from one dialog to the next, so it is emptied before
    // each test.
    SetRememberedPattern("");
    Typed().clear();
    SeenBefore().clear();
    g_answered = 0;
  }
  void TearDown() override {
    SetMessageFilter(nullptr);
    SetReportHost(nullptr);
    SetHeadless(true);
    ResetDosDrives();
    std::filesystem::remove_all(root_);
  }

  MemoryReportHost host_;
  std::filesystem::path root_;
};

// Three names are typed. A directory is gone into; a missing file is refused with a message box
// while the dialog stays open; and a file that exists is chosen, returned as a full path.
TEST_F(FileDialogTest, OpenGoesIntoDirectoriesAndChoosesAFileThatExists) {
  Typed() = {"d:\\data", "nosuch.txt", "a.txt"};
  const auto chosen = FileDialog(FileDialogKind::kOpen, "*.txt", {});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, "d:\\data\\a.txt");
  ASSERT_EQ(SeenBefore().size(), 3u);
  // The initial pattern: the root's listing.
  EXPECT_EQ(SeenBefore()[0].label, "Open file:");
  EXPECT_EQ(SeenBefore()[0].directory, "d:\\");
  EXPECT_EQ(SeenBefore()[0].field, "*.txt");
  EXPECT_TRUE(SeenBefore()[0].files.empty());
  EXPECT_NE(std::find(SeenBefore()[0].directories.begin(), SeenBefore()[0].directories.end(), "[data]"),
            SeenBefore()[0].directories.end());
  // A directory alone: gone into, with the remembered pattern.
  EXPECT_EQ(SeenBefore()[1].directory, "d:\\data");
  EXPECT_EQ(SeenBefore()[1].field, "*.txt");
  EXPECT_EQ(SeenBefore()[1].files, std::vector<std::string>{"a.txt"});
  EXPECT_NE(std::find(SeenBefore()[1].directories.begin(), SeenBefore()[1].directories.end(), "[old]"),
            SeenBefore()[1].directories.end());
  // A file that does not exist is refused with a box; the dialog stays.
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "Unable to find file \"d:\\data\\nosuch.txt\".");
  EXPECT_EQ(RememberedPattern(), "*.txt");
}

// The first name exists, so Save As asks before replacing it; the queued No keeps the dialog open,
// and the second name is then chosen. The first of the three strings becomes the label. The last
// call shows that an empty name cancels.
TEST_F(FileDialogTest, SaveAsAsksBeforeReplacingAndCancelChoosesNothing) {
  host_.answers = {kAnswerNo};
  Typed() = {"d:\\data\\b.log", "d:\\data\\new.log"};
  const auto chosen = FileDialog(FileDialogKind::kSaveAs, "report.txt", {"Write to:", "Write", "Stop"});
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(*chosen, "d:\\data\\new.log");
  ASSERT_EQ(host_.boxes.size(), 1u);
  EXPECT_EQ(host_.boxes[0].text, "Replace existing file?");
  EXPECT_EQ(SeenBefore()[0].label, "Write to:");
  EXPECT_EQ(SeenBefore()[0].field, "report.txt");

  Typed() = {""};
  EXPECT_FALSE(FileDialog(FileDialogKind::kSaveAs, "x.txt", {}).has_value());
}

// SaveWindowTextAs shows the window's title in its label and ?.mvn in the name field. It writes
// the edit control's text byte for byte, line ends included, and clears the control's modified
// flag.
TEST_F(FileDialogTest, SavingAWindowsTextWritesItWhole) {
  const HWND window = CreateWindow("STATIC", "Summary", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, nullptr);
  const HWND area = CreateWindow("EDIT", "", WS_CHILD | DWORD{ES_MULTILINE}, 0, 0, 90, 90, window, 1, 0, nullptr);
  SetWindowText(area, "first\r\nsecond");
  SendMessage(area, EM_SETMODIFY, TRUE, 0);
  Typed() = {"d:\\data", "summary.txt"};
  EXPECT_TRUE(SaveWindowTextAs(window));
  EXPECT_EQ(SeenBefore().at(0).label, "Save \"Summary\" as:");
  EXPECT_EQ(SeenBefore().at(0).field, "?.mvn");
  std::ifstream file(root_ / "data" / "summary.txt", std::ios::binary);
  std::stringstream written;
  written << file.rdbuf();
  EXPECT_EQ(written.str(), "first\r\nsecond");
  EXPECT_EQ(SendMessage(area, EM_GETMODIFY, 0, 0), 0);
  DestroyWindow(window);
}

}  // namespace
}  // namespace mvn
