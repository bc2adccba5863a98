// Find, Find Again, Replace and Replace All on a Log through their dialogs,
// answered the way a user would: the dialog's fields are filled and a
// button is chosen while the dialog runs.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>

#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "tools/framework/tool_commands.h"
#include "tools/framework/tool_registry.h"
#include "tools/log/log_search.h"
#include "tools/log/tests/log_fixture.h"

namespace mvn {
namespace {

// What the user does in one Find or Replace dialog, or in one "Replace
// selection?" dialog (only `button` counts there).
struct UserAnswer {
  std::string find;
  std::string replace;
  int scope = 20;  // the option button chosen: 20 entire, 21 from the caret, 22 selection
  bool case_sensitive = false;
  bool by_word = false;
  bool confirm = false;
  int button = IDOK;
};

UserAnswer Find(std::string find, int scope = 20, bool case_sensitive = false, bool by_word = false,
                int button = IDOK) {
  return {std::move(find), "", scope, case_sensitive, by_word, false, button};
}

UserAnswer Replace(std::string find, std::string replace, int button, int scope = 20, bool confirm = false) {
  return {std::move(find), std::move(replace), scope, false, false, confirm, button};
}

UserAnswer Button(int button) { return {"", "", 20, false, false, false, button}; }

std::deque<UserAnswer>& Answers() {
  static std::deque<UserAnswer> answers;
  return answers;
}

// The dialog answered last, until the button posted to it comes through.
HWND g_answered = 0;

bool AnswerDialog(int code, MSG& msg) {
  if (code != MSGF_DIALOGBOX) return false;
  if (g_answered) {
    if (msg.hwnd == g_answered && msg.message == WM_COMMAND) g_answered = 0;
    return false;
  }
  const HWND focus = GetFocus();
  if (Answers().empty() || !focus) return false;
  const HWND dialog = GetParent(focus);
  const UserAnswer answer = Answers().front();
  Answers().pop_front();
  if (GetDlgItem(dialog, 14)) {
    SetDlgItemText(dialog, 14, answer.find.c_str());
    SetDlgItemText(dialog, 35, answer.replace.c_str());
    CheckRadioButton(dialog, 20, 22, answer.scope);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(answer.scope, BN_CLICKED),
                static_cast<LPARAM>(GetDlgItem(dialog, answer.scope)));
    CheckDlgButton(dialog, 25, answer.case_sensitive);
    CheckDlgButton(dialog, 26, answer.by_word);
    CheckDlgButton(dialog, 28, answer.confirm);
  }
  PostMessage(dialog, WM_COMMAND, answer.button, 0);
  g_answered = dialog;
  return false;
}

class LogFindTest : public LogWindowTest {
 protected:
  void SetUp() override {
    LogWindowTest::SetUp();
    SetToolWorkspace(client_);
    SetHeadless(false);
    SetMessageFilter(AnswerDialog);
    SharedFindSettings() = {};
    Answers().clear();
    g_answered = 0;
  }
  void TearDown() override {
    SharedFindSettings() = {};
    SetMessageFilter(nullptr);
    SetHeadless(true);
    SetToolWorkspace(0);
    LogWindowTest::TearDown();
  }

  void Command(UINT command) { SendMessage(print_, WM_COMMAND, command, 0); }
  void Text(const char* text) {
    ClearLogText(print_);
    AppendLogText(print_, text);
    Select(0, 0);
  }
  void Select(DWORD start, DWORD end) { SendMessage(LogTextArea(print_), EM_SETSEL, start, static_cast<LPARAM>(end)); }
  std::pair<DWORD, DWORD> Selection() {
    DWORD start = 0, end = 0;
    SendMessage(LogTextArea(print_), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {start, end};
  }
  using Range = std::pair<DWORD, DWORD>;
};

TEST_F(LogFindTest, FindSelectsTheMatchByTheDialogsSettings) {
  Text("xab ab");
  Answers().push_back(Find("ab", 20, false, true));
  Command(kCmdFind);
  EXPECT_EQ(Selection(), Range(4, 6));
  EXPECT_TRUE(SharedFindSettings().by_word);

  // From the insertion point: the next one after the selection.
  Text("one one one");
  Select(0, 3);
  Answers().push_back(Find("one", 21));
  Command(kCmdFind);
  EXPECT_EQ(Selection(), Range(4, 7));
  Command(kCmdFindAgain);
  EXPECT_EQ(Selection(), Range(8, 11));
  // At the last one Find Again beeps and leaves the selection.
  const int beeps = BeepCount();
  Command(kCmdFindAgain);
  EXPECT_EQ(Selection(), Range(8, 11));
  EXPECT_EQ(BeepCount(), beeps + 1);
}

TEST_F(LogFindTest, CancelKeepsTheTextsButNotTheScopeChosen) {
  SharedFindSettings().find = "kept";
  Answers().push_back(Find("dropped", 22, true, false, IDCANCEL));
  Command(kCmdFind);
  EXPECT_EQ(SharedFindSettings().find, "kept");
  EXPECT_FALSE(SharedFindSettings().case_sensitive);
  EXPECT_EQ(SharedFindSettings().scope, FindScope::kSelection);
}

TEST_F(LogFindTest, ReplaceNextAndReplaceAll) {
  // Replace All of "a" by "aa" ends: replaced text is not searched again.
  Text("a a a");
  Answers().push_back(Replace("a", "aa", 36));
  Command(kCmdReplace);
  EXPECT_EQ(LogText(print_), "aa aa aa");

  // Escapes: a line end is \n.
  Text("one\r\ntwo");
  Answers().push_back(Replace("\\n", " + ", IDOK));
  Command(kCmdReplace);
  EXPECT_EQ(LogText(print_), "one + two");

  // Within the selection only, and the changed range stays selected.
  Text("x x x x");
  Select(2, 5);
  Answers().push_back(Replace("x", "yy", 36, 22));
  Command(kCmdReplace);
  EXPECT_EQ(LogText(print_), "x yy yy x");
  EXPECT_EQ(Selection(), Range(2, 7));
}

TEST_F(LogFindTest, ConfirmingEachReplacement) {
  Text("a-a-a-a");
  Answers().push_back(Replace("a", "B", 36, 20, true));
  Answers().push_back(Button(IDYES));
  Answers().push_back(Button(IDNO));
  Answers().push_back(Button(IDYES));
  Answers().push_back(Button(IDCANCEL));
  Command(kCmdReplace);
  EXPECT_EQ(LogText(print_), "B-a-B-a");
  EXPECT_TRUE(Answers().empty());
}

}  // namespace
}  // namespace mvn
