/*
 * Tests the clipboard built over Qt's. Text set as a Windows-1252 block appears to Qt in UTF-8,
 * cut at the NUL and with CR LF turned into LF. Text that Qt holds comes back as a new block in
 * Windows-1252 with CR LF line ends. The clipboard must be open to be emptied, set or read, and
 * the blocks it holds are freed when they are replaced or emptied.
 */
#include "platform/user/clipboard.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <cstring>
#include <string>

#include "platform/kernel/global_memory.h"

namespace {

class ClipboardTest : public ::testing::Test {
 protected:
  // The clipboard needs the application object; it lives for the whole run.
  static void SetUpTestSuite() {
    // These are static because QApplication keeps references to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    // Only one application object may exist, and another test may already have made it.
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
  }

  static HGLOBAL Block(const std::string& bytes) {
    // A moveable block is reached only through a lock, so it is unlocked right after the copy.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(bytes.size()));
    std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
  }

  static std::string Text(HGLOBAL h) {
    const char* p = static_cast<const char*>(GlobalLock(h));
    // strnlen stops at the first NUL but never reads past the block's size, so an unterminated
    // block still gives all its bytes.
    std::string text(p, strnlen(p, GlobalSize(h)));
    GlobalUnlock(h);
    return text;
  }
};

TEST_F(ClipboardTest, TextRoundTripConvertsAtTheBoundary) {
  ASSERT_TRUE(OpenClipboard(1));
  EXPECT_FALSE(OpenClipboard(2)) << "open already";
  ASSERT_TRUE(EmptyClipboard());
  // "Café 20€" then a second line; the NUL ends the text.
  static constexpr char kText[] = "Caf\xE9 20\x80\r\nline 2\0junk";
  // Taking sizeof less one drops only the literal's own NUL and keeps the embedded NUL and the
  // junk after it, so the test shows that the text stops at the first NUL.
  HGLOBAL block = Block(std::string(kText, sizeof kText - 1));
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), block);
  ASSERT_TRUE(CloseClipboard());
  EXPECT_FALSE(CloseClipboard());

  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("Café 20€\nline 2"));
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
  EXPECT_FALSE(IsClipboardFormatAvailable(2));

  ASSERT_TRUE(OpenClipboard(1));
  EXPECT_EQ(GetClipboardData(CF_TEXT), block) << "the clipboard's own block";
  CloseClipboard();

  // Text put there by another program: LF becomes CR LF, and characters
  // Windows-1252 lacks become "?".
  QGuiApplication::clipboard()->setText(QString::fromUtf8("a\nb\r\nж"));
  ASSERT_TRUE(OpenClipboard(1));
  HGLOBAL got = GetClipboardData(CF_TEXT);
  ASSERT_NE(got, 0);
  EXPECT_NE(got, block);
  EXPECT_EQ(GlobalSize(block), 0u) << "the old block was freed";
  EXPECT_EQ(Text(got), "a\r\nb\r\n?");
  EXPECT_EQ(GetClipboardData(2), 0);
  ASSERT_TRUE(EmptyClipboard());
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
  EXPECT_EQ(GlobalSize(got), 0u);
  CloseClipboard();
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// While the clipboard is closed every call fails; format 2 is refused even when it is open, and
// the block, never taken, is freed by the test.
TEST_F(ClipboardTest, OnlyWhileOpen) {
  HGLOBAL block = Block(std::string("x\0", 2));
  EXPECT_FALSE(EmptyClipboard());
  EXPECT_EQ(SetClipboardData(CF_TEXT, block), 0);
  EXPECT_EQ(GetClipboardData(CF_TEXT), 0);
  ASSERT_TRUE(OpenClipboard(1));
  EXPECT_EQ(SetClipboardData(2, block), 0) << "text only";
  CloseClipboard();
  GlobalFree(block);
}

}  // namespace
