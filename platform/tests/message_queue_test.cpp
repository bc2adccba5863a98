// Sending, posting, filtered retrieval, translation and accelerators.
#include "platform/tests/window_test_support.h"
#include "platform/user/input.h"
#include "platform/user/message_accel.h"
#include "platform/user/message_translate.h"

namespace {

using Seq = std::vector<std::pair<HWND, UINT>>;

// PostMessage only queues. After it and an immediate SendMessage, the log holds just the sent
// message. The posted one reaches the procedure only when GetMessage takes it and DispatchMessage
// runs it, so it is logged second.
TEST_F(WindowTest, SendIsImmediateAndPostWaitsForDispatch) {
  HWND h = Top();
  MessageLog().clear();
  PostMessage(h, WM_USER + 1, 0, 0);
  SendMessage(h, WM_USER + 2, 0, 0);
  EXPECT_EQ(Logged({WM_USER + 1, WM_USER + 2}), (Seq{{h, WM_USER + 2}}));
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, WM_USER + 1u);
  DispatchMessage(&msg);
  EXPECT_EQ(Logged({WM_USER + 1, WM_USER + 2}), (Seq{{h, WM_USER + 2}, {h, WM_USER + 1}}));
}

// Window that every nested send in ReentrantProc targets; the test sets it before the first send.
HWND g_other = 0;
// For WM_USER with wParam 0 to 2, it sends WM_USER with wParam + 1 to g_other and returns ten
// times that reply plus its own wParam. At wParam 3 it falls through to DefWindowProc, which the
// expected 210 shows returns 0 here.
LRESULT ReentrantProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MessageLog().push_back({hwnd, msg, wParam, lParam});
  if (msg == WM_USER && wParam < 3) {
    // Each level sends the next one before it returns.
    return 10 * SendMessage(g_other, WM_USER, wParam + 1, 0) + static_cast<LRESULT>(wParam);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Each nested SendMessage runs the target procedure before the outer call returns. This is how the
// innermost reply is folded into every outer one.
TEST_F(WindowTest, SendMessageIsReentrant) {
  WNDCLASS wc;
  wc.lpfnWndProc = ReentrantProc;
  wc.lpszClassName = "TestReentrant";
  RegisterClass(&wc);
  HWND a = Top("a", WS_OVERLAPPED, 0, 0, 10, 10, "TestReentrant");
  g_other = Top("b", WS_OVERLAPPED, 0, 0, 10, 10, "TestReentrant");
  MessageLog().clear();
  // Trace: level 3 gives 0, level 2 gives 10*0+2=2, level 1 gives 10*2+1=21 and level 0 gives
  // 10*21+0=210.
  EXPECT_EQ(SendMessage(a, WM_USER, 0, 0), 210);
  // One WM_USER reaches window a, with wParam 0, and three nested ones reach b, so four are
  // logged.
  EXPECT_EQ(Logged({WM_USER}).size(), 4u);
}

TEST_F(WindowTest, PeekMessageFiltersByWindowAndRange) {
  HWND a = Top("a");
  HWND b = Top("b");
  DrainQueue();
  PostMessage(a, WM_USER + 1, 1, 0);
  PostMessage(b, WM_USER + 2, 2, 0);
  PostMessage(a, WM_USER + 3, 3, 0);
  // Posted with no window, so only a filter with window 0 can return it.
  PostMessage(0, WM_USER + 4, 4, 0);
  MSG msg;
  // No-remove leaves the message where it is.
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  ASSERT_TRUE(PeekMessage(&msg, b, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2u);
  // A range skips earlier messages outside it and keeps them for later.
  ASSERT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 4, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 3u);
  // Window a's messages are WM_USER+1, which is outside the range, and WM_USER+3, which is already
  // removed, so nothing matches.
  EXPECT_FALSE(PeekMessage(&msg, a, WM_USER + 2, WM_USER + 4, PM_REMOVE));
  std::vector<WPARAM> rest;
  for (const MSG& m : TakeQueued(WM_USER, WM_USER + 10)) rest.push_back(m.wParam);
  // The messages the filters passed over are still there in their posted order.
  EXPECT_EQ(rest, (std::vector<WPARAM>{1, 2, 4}));
}

// The quit is posted first but arrives after the window's posted message. GetMessage returns false
// for it and puts the exit code in wParam. Once taken, the quit is gone, so a later peek for
// WM_QUIT finds nothing.
TEST_F(WindowTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  HWND h = Top();
  DrainQueue();
  PostQuitMessage(7);
  PostMessage(h, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER));
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 7u);
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// Destroying a window drops only its own queued messages; the other window's message stays.
TEST_F(WindowTest, DestroyingAWindowDropsItsQueuedMessages) {
  HWND h = Top();
  HWND keep = Top();
  DrainQueue();
  PostMessage(h, WM_USER, 0, 0);
  PostMessage(keep, WM_USER, 0, 0);
  DestroyWindow(h);
  auto left = TakeQueued(WM_USER, WM_USER);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].hwnd, keep);
}

// Caps Lock and Shift cancel each other for letters. Ctrl with a letter gives its control code, so
// C gives 3. A result of -1 means the key types nothing, as with function and arrow keys, Delete,
// or Ctrl with a digit.
TEST(CharFromVirtualKey, TypesTheCharactersOfAUsLayout) {
  struct Case {
    int vk;
    bool shift, ctrl, caps;
    int ch;
  } cases[] = {
      {'A', false, false, false, 'a'},  {'A', true, false, false, 'A'},
      {'A', false, false, true, 'A'},   {'A', true, false, true, 'a'},
      {'C', false, true, false, 3},     {'1', false, false, false, '1'},
      {'1', true, false, false, '!'},   {'0', true, false, false, ')'},
      {VK_RETURN, false, false, false, '\r'}, {VK_ESCAPE, false, false, false, 27},
      {VK_BACK, false, false, false, 8},      {VK_SPACE, false, false, false, ' '},
      {VK_OEM_1, true, false, false, ':'},    {VK_NUMPAD0 + 5, false, false, false, '5'},
      {VK_F1, false, false, false, -1},       {VK_LEFT, false, false, false, -1},
      {VK_DELETE, false, false, false, -1},   {'1', false, true, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CharFromVirtualKey(c.vk, c.shift, c.ctrl, c.caps), c.ch) << "vk " << c.vk;
}

TEST_F(WindowTest, TranslateMessagePostsTheCharacterBeforeTheKeyRelease) {
  HWND h = Top();
  DrainQueue();
  PostMessage(h, WM_KEYDOWN, 'N', 1);
  // In the keystroke lParam, bits 31 and 30 mark a release of a key that was down; the low word is
  // a repeat count of 1.
  PostMessage(h, WM_KEYUP, 'N', static_cast<LPARAM>(0xC0000001u));
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  // The WM_CHAR is posted ahead of the WM_KEYUP that was already queued, and it carries the
  // key-down's lParam.
  EXPECT_TRUE(TranslateMessage(&msg));
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_CHAR));
  EXPECT_EQ(msg.wParam, static_cast<WPARAM>('n'));
  EXPECT_EQ(msg.lParam, 1);
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYUP));
  EXPECT_FALSE(TranslateMessage(&msg));
  // Keys that type nothing post nothing.
  MSG f1 = msg;
  f1.message = WM_KEYDOWN;
  f1.wParam = VK_F1;
  EXPECT_FALSE(TranslateMessage(&f1));
}

// TranslateAccelerator matches the key, the message kind and the held modifiers against the table.
// On a match it sends WM_COMMAND with the command in wParam and 1 in the high word of lParam.
// Key-up messages and a modifier set that differs from the entry do not match.
TEST_F(WindowTest, AcceleratorsSendCommandsWithHighWordOne) {
  HWND h = Top();
  HACCEL accel = CreateAcceleratorTable({
      {FVIRTKEY, VK_F1, 307},
      {FVIRTKEY | FCONTROL, 'C', 175},
      {FVIRTKEY | FCONTROL | FSHIFT, VK_DELETE, 187},
      {FVIRTKEY | FALT, VK_BACK, 183},
  });
  ASSERT_NE(accel, 0);
  struct Case {
    UINT message;
    WORD vk;
    bool ctrl, shift;
    LPARAM lParam;
    int command;  // 0: no match
  } cases[] = {
      {WM_KEYDOWN, VK_F1, false, false, 1, 307},
      {WM_KEYDOWN, VK_F1, true, false, 1, 0},
      {WM_KEYUP, VK_F1, false, false, 1, 0},
      {WM_KEYDOWN, 'C', true, false, 1, 175},
      {WM_KEYDOWN, 'C', false, false, 1, 0},
      {WM_KEYDOWN, VK_DELETE, true, true, 1, 187},
      {WM_KEYDOWN, VK_DELETE, true, false, 1, 0},
      {WM_SYSKEYDOWN, VK_BACK, false, false, 1 | (1 << 29), 183},
  };
  for (const Case& c : cases) {
    DrainQueue();
    // Modifier state comes from the key messages taken from the queue.
    PostMessage(h, c.ctrl ? WM_KEYDOWN : WM_KEYUP, VK_CONTROL, 0);
    PostMessage(h, c.shift ? WM_KEYDOWN : WM_KEYUP, VK_SHIFT, 0);
    PostMessage(h, c.message, c.vk, c.lParam);
    MSG msg;
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
    MessageLog().clear();
    // The return value is true exactly when a command is expected, and the command shows up in the
    // log as a sent WM_COMMAND.
    EXPECT_EQ(TranslateAccelerator(h, accel, &msg), c.command != 0) << c.vk;
    auto commands = Logged({WM_COMMAND});
    ASSERT_EQ(commands.size(), c.command ? 1u : 0u) << c.vk;
    if (c.command) {
      EXPECT_EQ(MessageLog().back().wParam, static_cast<WPARAM>(c.command));
      EXPECT_EQ(HIWORD(MessageLog().back().lParam), 1);
    }
  }
  // Releasing both modifiers keeps a held Ctrl or Shift from leaking into later tests.
  PostMessage(h, WM_KEYUP, VK_CONTROL, 0);
  PostMessage(h, WM_KEYUP, VK_SHIFT, 0);
  DrainQueue();
  EXPECT_TRUE(DestroyAcceleratorTable(accel));
  // A second destroy of the same table fails.
  EXPECT_FALSE(DestroyAcceleratorTable(accel));
}

// CallMsgFilter hands the code and message to the callback set with SetMessageFilter and returns
// the callback's answer. With no callback installed it returns false.
TEST_F(WindowTest, MessageFilterSeesMessagesOfModalLoops) {
  HWND h = Top();
  std::vector<int> codes;
  SetMessageFilter([&](int code, MSG& msg) {
    codes.push_back(code);
    return msg.wParam == 'X';
  });
  MSG msg{};
  msg.hwnd = h;
  msg.message = WM_KEYDOWN;
  msg.wParam = 'X';
  EXPECT_TRUE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
  msg.wParam = 'Y';
  EXPECT_FALSE(CallMsgFilter(&msg, MSGF_MESSAGEBOX));
  EXPECT_EQ(codes, (std::vector<int>{MSGF_DIALOGBOX, MSGF_MESSAGEBOX}));
  SetMessageFilter(nullptr);
  msg.wParam = 'X';
  EXPECT_FALSE(CallMsgFilter(&msg, MSGF_DIALOGBOX));
}

}  // namespace
