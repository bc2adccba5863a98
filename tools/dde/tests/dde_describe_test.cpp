// The descriptions of DDE messages in the traffic warnings: windows by
// title and handle, atoms by name and number, blocks by their words, their
// first 16 characters and their handle and size.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/dde/dde_messages.h"
#include "platform/host/application.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"
#include "tools/dde/dde_describe.h"

namespace mvn {
namespace {

class DdeDescribeTest : public ::testing::Test {
 protected:
  // Runs once for the suite. It starts the platform and registers a plain class whose windows
  // serve only as titled handles for the descriptions.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "tool_dde_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(PlatformInit(argc, argv, true));
    WNDCLASS wc;
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "DdeDescribeWindow";
    RegisterClass(&wc);
  }

  // Copies the bytes into a moveable block whose size is exactly bytes.size().
  HGLOBAL Block(const std::string& bytes) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
  }

  // Four uppercase hex digits, the form that handles and atoms take inside angle brackets.
  static std::string Hex(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value);
    return text;
  }
};

TEST_F(DdeDescribeTest, MessagesAreDescribedWithTheirParts) {
  const HWND session = CreateWindow("DdeDescribeWindow", "DDE#1", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  const ATOM item = GlobalAddAtom("stock");
  // The literal is split so the header escapes cannot absorb the 'a'. The header gives flags A000
  // and format 0001, and the \x01 is a control character expected as 127. The block is 4 header
  // bytes plus 21 text characters.
  const char bytes[] = "\x00\xA0\x01\x00" "a\x01long text of twenty";
  const std::string data(bytes, sizeof bytes);  // with its NUL: 26 bytes
  const HGLOBAL block = Block(data);
  // A 5-byte command block including its NUL, expected to be described by its text and size only.
  const HGLOBAL commands = Block(std::string("quit\0", 5));
  // Windows are expected as their title in quotes followed by their handle.
  const std::string window = "\"DDE#1\"<" + Hex(session) + ">";
  const std::string atom = "\"stock\"<" + Hex(item) + ">";

  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"a data block: words, 16 characters with controls as 127, more marked",
       DescribeMessage("Queue full", session, WM_DDE_DATA, 0, MAKELPARAM(block, item)),
       "Queue full: DATA to " + window + " Top=" + atom + " Dat=A000 0001\"a\x7Flong text of t\"..<" + Hex(block) +
           ">(26) "},
      {"a request: the format as a plain word, the sender named",
       DescribeMessage("Dropping", session, WM_DDE_REQUEST, 0x77, MAKELPARAM(1, item)),
       "Dropping: REQUEST to " + window + " from <0077> Top=" + atom + " Dat=0001 "},
      {"commands without the words",
       DescribeMessage("Dropping", session, WM_DDE_EXECUTE, 0, MAKELPARAM(0, commands)),
       "Dropping: EXECUTE to " + window + " Dat=\"quit\"<" + Hex(commands) + ">(5) "},
      {"an unknown message by number", DescribeMessage("Dropping", session, 1234, 0, 0),
       "Dropping: [1234) to " + window + " "},
  };
  // Each case names itself when its text differs from the expected one.
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;

  // The blocks, the atom and the window are released so the suite leaves nothing behind.
  GlobalFree(block);
  GlobalFree(commands);
  GlobalDeleteAtom(item);
  DestroyWindow(session);
}

}  // namespace
}  // namespace mvn
