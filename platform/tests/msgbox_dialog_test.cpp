// Message boxes and modal dialogs in a headless run.
#include <cstdio>
#include <fstream>

#include "platform/tests/window_test_support.h"
#include "platform/user/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/msgbox.h"
#include "platform/user/timer.h"

namespace {

// Every test here starts headless, with no scripted answers and an empty list of shown boxes, so
// boxes take their default button unless a test scripts an answer.
class BoxTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    SetHeadless(true);
    SetScriptedAnswers({});
    ClearShownBoxes();
  }
};

// MB_DEFBUTTONn picks the nth button of the box, and a number past the last button falls back to
// the first.
TEST_F(BoxTest, HeadlessBoxesAnswerWithTheirDefaultButton) {
  struct Case {
    UINT style;
    int answer;
  } cases[] = {
      {MB_OK | MB_ICONEXCLAMATION, IDOK},
      {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
      {MB_YESNO | MB_ICONQUESTION, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
      {MB_RETRYCANCEL, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, IDOK},  // no third button: the first is the default
  };
  for (const Case& c : cases) EXPECT_EQ(MessageBox(0, "t", "c", c.style), c.answer) << c.style;
  ASSERT_EQ(ShownBoxes().size(), std::size(cases));
  // Entry 4 is the Yes/No/Cancel case. Its labels mark Yes and No with an ampersand before the
  // letter; Cancel has none.
  const ShownBox& ync = ShownBoxes()[4];
  EXPECT_EQ(ync.buttons, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
  EXPECT_EQ(ync.answer, IDCANCEL);
  EXPECT_EQ(ync.style, static_cast<UINT>(MB_YESNOCANCEL | MB_DEFBUTTON3));
}

// Scripted answers are used one per box, in order. IDRETRY is not a Yes/No button, so the second
// box takes its default, Yes. With the list used up, the fourth box takes its default, OK. The
// observer sees every box's text.
TEST_F(BoxTest, ScriptedAnswersAreUsedInOrderAndRecorded) {
  std::vector<std::string> observed;
  SetShownBoxObserver([&](const ShownBox& b) { observed.push_back(b.text); });
  SetScriptedAnswers({IDNO, IDRETRY, IDCANCEL});
  EXPECT_EQ(MessageBox(0, "Abort Morvane Runtime?", "Morvane Runtime", MB_YESNO | MB_DEFBUTTON2), IDNO);
  // An answer the box does not offer falls back to its default button.
  EXPECT_EQ(MessageBox(0, "second", "cap", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBox(0, "third", "cap", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(0, "fourth", "cap", MB_OKCANCEL), IDOK);
  SetShownBoxObserver(nullptr);
  ASSERT_EQ(ShownBoxes().size(), 4u);
  EXPECT_EQ(ShownBoxes()[0].text, "Abort Morvane Runtime?");
  EXPECT_EQ(ShownBoxes()[0].caption, "Morvane Runtime");
  EXPECT_EQ(ShownBoxes()[0].answer, IDNO);
  EXPECT_EQ(observed, (std::vector<std::string>{"Abort Morvane Runtime?", "second", "third", "fourth"}));
}

// Lines starting with `#` and blank lines are skipped, and surrounding blanks are trimmed. Names
// match without regard to case, and numbers are taken as answers. Here 6 answers the third box
// with IDYES, although that box's default button is No.
TEST_F(BoxTest, AnswerFilesHoldNamesAndNumbers) {
  const std::string path = ::testing::TempDir() + "answers.txt";
  {
    std::ofstream out(path);
    out << "# answers for the test\n\nno\n  Cancel \n6\n";
  }
  ASSERT_EQ(LoadScriptedAnswers(path), AnswerFileError::kNone);
  EXPECT_EQ(MessageBox(0, "a", "c", MB_YESNO), IDNO);
  EXPECT_EQ(MessageBox(0, "b", "c", MB_YESNOCANCEL), IDCANCEL);
  EXPECT_EQ(MessageBox(0, "c", "c", MB_YESNO | MB_DEFBUTTON2), IDYES);
  {
    std::ofstream out(path);
    out << "yes\nmaybe\n";
  }
  // An unknown word makes the whole file fail with kBadAnswer.
  EXPECT_EQ(LoadScriptedAnswers(path), AnswerFileError::kBadAnswer);
  EXPECT_EQ(LoadScriptedAnswers(path + ".missing"), AnswerFileError::kUnreadable);
  std::remove(path.c_str());
}

// Globals shared by PostingDialogProc and its test: the owner window, whether it was disabled
// inside the dialog, and the filter codes seen.
HWND g_owner = 0;
bool g_ownerDisabledInside = false;
std::vector<int> g_filterCodes;

// At init it fills item 101 and posts WM_USER to itself. On WM_USER it records whether the owner
// is disabled and posts Escape, which the dialog's key handling turns into WM_COMMAND IDCANCEL.
// That command ends the dialog with 42.
BOOL PostingDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, 101, "filled");
      PostMessage(dialog, WM_USER, 0, lParam);
      return TRUE;
    case WM_USER:
      g_ownerDisabledInside = !IsWindowEnabled(g_owner);
      // Escape reaches the dialog as IDCANCEL through the dialog's own keys.
      PostMessage(dialog, WM_KEYDOWN, VK_ESCAPE, 1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dialog, 42);
      return TRUE;
    default:
      return FALSE;
  }
}

// A two-control dialog with item 101 and an OK button, both of itemClass, so a test can also ask
// for a class that does not exist.
DialogTemplate TwoItemTemplate(const char* itemClass) {
  DialogTemplate tpl;
  tpl.caption = "Select Window";
  tpl.cx = 160;
  tpl.cy = 80;
  tpl.items = {DialogItem{101, itemClass, "", WS_TABSTOP, 4, 4, 100, 12},
               DialogItem{IDOK, itemClass, "OK", WS_TABSTOP, 4, 40, 40, 14}};
  return tpl;
}

// While the dialog runs its owner is disabled, and afterwards it is enabled again. The modal loop
// calls the message filter with MSGF_DIALOGBOX. A dialog ended by its own procedure leaves no
// entry in ShownBoxes.
TEST_F(BoxTest, ADialogEndsFromAPostedMessageAndReenablesItsOwner) {
  g_owner = Top("owner");
  ShowWindow(g_owner, SW_SHOW);
  g_filterCodes.clear();
  SetMessageFilter([](int code, MSG&) {
    g_filterCodes.push_back(code);
    return false;
  });
  EXPECT_EQ(DialogBox(0, TwoItemTemplate(kClass), g_owner, PostingDialogProc), 42);
  SetMessageFilter(nullptr);
  EXPECT_TRUE(g_ownerDisabledInside);
  EXPECT_TRUE(IsWindowEnabled(g_owner));
  ASSERT_FALSE(g_filterCodes.empty());
  EXPECT_EQ(g_filterCodes.front(), MSGF_DIALOGBOX);
  // Ended by its own procedure: nothing was answered for it.
  EXPECT_TRUE(ShownBoxes().empty());
}

int g_initText = 0;
// At init it stores the length of the OK button's text, 2 for "OK". It ends the dialog with 100
// when the OK command arrives.
BOOL IdleDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) {
    char text[16];
    g_initText = GetDlgItemText(dialog, IDOK, text, sizeof text);
    return TRUE;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == IDOK) {
    EndDialog(dialog, 100);
    return TRUE;
  }
  return FALSE;
}

// A headless dialog that never ends on its own is answered by pressing its default button, here
// IDOK, and is recorded under the template's caption. A scripted 7 ends the dialog with 7 even
// though the procedure does not handle it.
TEST_F(BoxTest, AnIdleHeadlessDialogIsAnsweredByItsButtons) {
  EXPECT_EQ(DialogBox(0, TwoItemTemplate(kClass), 0, IdleDialogProc), 100);
  EXPECT_EQ(g_initText, 2);
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_EQ(ShownBoxes()[0].caption, "Select Window");
  EXPECT_EQ(ShownBoxes()[0].answer, IDOK);
  // A scripted answer the procedure ignores still ends the dialog.
  SetScriptedAnswers({7});
  EXPECT_EQ(DialogBox(0, TwoItemTemplate(kClass), 0, IdleDialogProc), 7);
}

TEST_F(BoxTest, ADialogWithAnUnknownControlClassIsNotMade) {
  // When a control class is unknown, no dialog is made and DialogBox returns -1.
  EXPECT_EQ(DialogBox(0, TwoItemTemplate("NoSuchClass"), 0, IdleDialogProc), -1);
}

}  // namespace

namespace {

// Globals read by PressEscapeAndN and checked by the test that sets its timer.
std::vector<int> g_boxFilterCodes;
HWND g_boxOwner = 0;
bool g_boxOwnerDisabled = false;

// Presses keys in the box the way a user (or the runtime's dialog filter)
// would: Escape, which a Yes/No box ignores, then the letter n of "&No".
void PressEscapeAndN(HWND, UINT, UINT id, DWORD) {
  // Killing the timer first makes this callback run only once.
  KillTimer(0, id);
  HWND box = 0;
  // The box is the first top-level window whose owner is g_boxOwner.
  for (HWND h = GetFirstTopLevelWindow(); h && !box; h = GetWindow(h, GW_HWNDNEXT))
    if (GetWindow(h, GW_OWNER) == g_boxOwner) box = h;
  g_boxOwnerDisabled = !IsWindowEnabled(g_boxOwner);
  PostMessage(box, WM_KEYDOWN, VK_ESCAPE, 1);
  PostMessage(box, WM_CHAR, 'n', 1);
}

// Outside headless mode the box runs its own message loop, which calls the filter with
// MSGF_MESSAGEBOX. Advancing the tick count by 10 makes the 1 ms timer already due, so the
// callback runs from inside that loop. Escape does nothing on a Yes/No box, and 'n' picks No.
TEST_F(BoxTest, AShownBoxRunsItsOwnLoopUntilAButtonIsChosen) {
  RegisterStandardControls();
  SetHeadless(false);
  g_boxOwner = Top("owner");
  ShowWindow(g_boxOwner, SW_SHOW);
  g_boxFilterCodes.clear();
  SetMessageFilter([](int code, MSG&) {
    g_boxFilterCodes.push_back(code);
    return false;
  });
  SetTimer(0, 0, 1, PressEscapeAndN);
  AdvanceTickCountForTesting(10);
  const int answer = MessageBox(g_boxOwner, "Abort?", "Morvane Runtime", MB_YESNO | MB_ICONQUESTION);
  SetMessageFilter(nullptr);
  // Headless mode is restored before the checks, so a failed expectation does not leave it off.
  SetHeadless(true);
  EXPECT_EQ(answer, IDNO);
  EXPECT_TRUE(g_boxOwnerDisabled);
  EXPECT_TRUE(IsWindowEnabled(g_boxOwner));
  ASSERT_FALSE(g_boxFilterCodes.empty());
  EXPECT_EQ(g_boxFilterCodes.front(), MSGF_MESSAGEBOX);
  ASSERT_EQ(ShownBoxes().size(), 1u);
  EXPECT_EQ(ShownBoxes()[0].answer, IDNO);
  EXPECT_EQ(ShownBoxes()[0].buttons, (std::vector<std::string>{"&Yes", "&No"}));
}

}  // namespace
