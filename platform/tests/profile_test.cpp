/*
 * Tests WIN.INI and private profile files kept in a temporary directory that drive 2 maps, so
 * `C:\` paths resolve into it. The reads expect section and key names to match without regard to
 * case, defaults when a file or key is missing, and results cut to the buffer. They also expect
 * NUL-separated lists of keys or sections. Writes create the file, add keys at the end of their
 * section and delete keys or sections. Every other line and the file's line endings are kept, and
 * no temporary file is left behind.
 */
#include "platform/kernel/profile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetWinIniPath(dir_ / "config/win.ini");
    ConfigureDosDrive(2, dir_.path());
    SetDosDrive(2);
  }
  void TearDown() override {
    SetWinIniPath("");
    ResetDosDrives();
  }

  // The string is built from the count that is returned, so it holds no NUL; size must not exceed
  // the 64-byte buffer.
  std::string Get(const char* section, const char* key, const char* def, int size = 64) {
    char buffer[64];
    int n = GetProfileString(section, key, def, buffer, size);
    return std::string(buffer, static_cast<std::size_t>(n));
  }

  DosTempDir dir_;
};

TEST_F(ProfileTest, MissingFileGivesDefaultsAndWritingCreatesIt) {
  EXPECT_EQ(Get("windows", "device", "none"), "none");
  // A null default reads as an empty string.
  EXPECT_EQ(Get("windows", "device", nullptr), "");
  EXPECT_EQ(GetProfileInt("windows", "x", 7), 7u);
  ASSERT_TRUE(WriteProfileString("windows", "device", "PDF,pdf,file:"));
  EXPECT_EQ(dir_.Read("config/win.ini"), "[windows]\ndevice=PDF,pdf,file:\n");
  EXPECT_EQ(Get("Windows", "DEVICE", "none"), "PDF,pdf,file:");
  EXPECT_EQ(dir_.List("config"), std::set<std::string>{"win.ini"}) << "no temporary file is left";
}

TEST_F(ProfileTest, ResultIsCutToTheBuffer) {
  WriteProfileString("s", "k", "abcdefgh");
  char buffer[8] = "xxxxxxx";
  // Size 5 holds four characters and the NUL; the count returned leaves out the NUL.
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, 5), 4);
  EXPECT_STREQ(buffer, "abcd");
  EXPECT_EQ(GetProfileString("s", "k", "", buffer, 0), 0);
  EXPECT_EQ(buffer[0], 'a') << "a zero size writes nothing";
}

TEST_F(ProfileTest, Integers) {
  // Leading blanks are skipped and the number ends at the first non-digit. A value that does not
  // start with a digit reads as 0, even when it is empty. Only a missing key gives the default,
  // 99.
  dir_.Write("config/win.ini", "[n]\na=42\nb= 17 items\nc=x12\nd=\n");
  struct Case {
    const char* key;
    UINT value;
  } cases[] = {{"a", 42}, {"b", 17}, {"c", 0}, {"d", 0}, {"missing", 99}};
  for (const Case& c : cases) EXPECT_EQ(GetProfileInt("N", c.key, 99), c.value) << c.key;
}

TEST_F(ProfileTest, EnumeratesKeysAndSections) {
  // The commented line `;beta=2` is not a key. Each name is followed by a NUL and the list ends
  // with a second NUL. The count leaves out that last NUL: "alpha\0gamma\0" is 12.
  dir_.Write("config/win.ini", "[one]\nalpha=1\n;beta=2\ngamma=3\n[two]\n");
  char buffer[32];
  int n = GetProfileString("ONE", nullptr, "", buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, 13), std::string("alpha\0gamma\0\0", 13));
  EXPECT_EQ(n, 12);
  n = GetProfileString(nullptr, nullptr, "", buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer, 9), std::string("one\0two\0\0", 9));
  EXPECT_EQ(n, 8);
  // Cut short: the list still ends in two NULs and size - 2 is returned.
  n = GetProfileString("one", nullptr, "", buffer, 9);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(std::string(buffer, 9), std::string("alpha\0g\0\0", 9));
  n = GetProfileString("none", nullptr, "", buffer, sizeof buffer);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
}

// Deleting a key or a whole section leaves comments, odd lines, blank lines and CR LF endings as
// they were. A new key goes at the end of its section with the file's CR LF ending.
TEST_F(ProfileTest, DeletingKeysAndSectionsKeepsTheRest) {
  const std::string original =
      "; comment\r\n[a]\r\nx=1\r\n  odd line  \r\ny=2\r\n\r\n[b]\r\nz=3\r\n[c]\r\nw=4\r\n";
  dir_.Write("config/win.ini", original);
  ASSERT_TRUE(WriteProfileString("A", "X", nullptr));
  EXPECT_EQ(dir_.Read("config/win.ini"),
            "; comment\r\n[a]\r\n  odd line  \r\ny=2\r\n\r\n[b]\r\nz=3\r\n[c]\r\nw=4\r\n");
  ASSERT_TRUE(WriteProfileString("b", nullptr, nullptr));
  EXPECT_EQ(dir_.Read("config/win.ini"),
            "; comment\r\n[a]\r\n  odd line  \r\ny=2\r\n\r\n[c]\r\nw=4\r\n");
  EXPECT_TRUE(WriteProfileString("nosuch", "k", nullptr)) << "deleting nothing succeeds";
  ASSERT_TRUE(WriteProfileString("c", "v", "5"));
  EXPECT_EQ(dir_.Read("config/win.ini"),
            "; comment\r\n[a]\r\n  odd line  \r\ny=2\r\n\r\n[c]\r\nw=4\r\nv=5\r\n");
  EXPECT_EQ(dir_.List("config"), std::set<std::string>{"win.ini"});
}

TEST_F(ProfileTest, PrivateProfilesByDosPathOrBesideWinIni) {
  dir_.Write("Data/App.INI", "[Setup]\nDir=c:\\app\n");
  char buffer[64];
  // "C:\DATA\app.ini" finds the existing Data/App.INI without regard to case. The 6 is the length
  // of "c:\app".
  EXPECT_EQ(GetPrivateProfileString("setup", "dir", "", buffer, sizeof buffer, "C:\\DATA\\app.ini"),
            6);
  EXPECT_STREQ(buffer, "c:\\app");
  EXPECT_EQ(GetPrivateProfileInt("setup", "missing", 3, "data/app.ini"), 3u);
  ASSERT_TRUE(WritePrivateProfileString("Setup", "Group", "Sales", "\\data\\APP.ini"));
  EXPECT_EQ(dir_.Read("Data/App.INI"), "[Setup]\nDir=c:\\app\nGroup=Sales\n");

  // A bare name lives beside WIN.INI; a new file gets a lower-case name.
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "v", "MYAPP.INI"));
  EXPECT_EQ(dir_.Read("config/myapp.ini"), "[s]\nk=v\n");
  // The file made above as myapp.ini is found again under another casing of its name.
  EXPECT_EQ(GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, "MyApp.Ini"), 1);
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "c:\\nodir\\x.ini"))
      << "the directory of a named file must exist";
}

}  // namespace
