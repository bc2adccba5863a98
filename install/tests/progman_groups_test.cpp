/*
 * Tests BuildProgramGroups, which reads [progman.groups] and sends Program Manager commands to
 * delete, create and fill each group. It adds only the items whose button is selected, then shows
 * groups and writes [Extensions] into win.ini. RecordedConversation takes the place of the DDE
 * conversation and records every command. The fixture points win.ini into a temporary directory
 * and reads the options from the script before each test.
 */
#include "install/progman_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/progress_controls.h"
#include "install/script_checks.h"
#include "platform/host/application.h"
#include "platform/kernel/profile.h"
#include "platform/tests/dos_temp_dir.h"
#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// Records what the builder sends; a conversation that never connects
// receives only the commands outside the groups.
class RecordedConversation : public ProgmanConversation {
 public:
  // The flag decides both whether Connect succeeds and whether each Execute reports success.
  explicit RecordedConversation(bool server) : server_(server) {}
  bool Connect() override {
    ++connects;
    return server_;
  }
  bool Execute(const std::string& command) override {
    sent.push_back(command);
    return server_;
  }
  // Recorded as "exit", so the tests also check where the conversation ends.
  void Exit() override { sent.push_back("exit"); }

  std::vector<std::string> sent;
  int connects = 0;

 private:
  bool server_;
};

const char kScript[] =
    "[buttons]\n"
    "1,100,Base\n"
    "0,20,Samples\n"
    "\n"
    "[progman.groups]\n"
    "Demo\n"
    "\"Demo Tools\",\n"  // quoted: blanks outside quotes vanish

    "Extras,x\n"
    "\n"
    "[Demo]\n"
    "0,\"Demo, the app\",0:DEMO.MVA,0:DEMO.ICO,2\n"
    "1,Samples,0:SAMPLES.MVA\n"
    "0,\"Read me\",0:README.TXT\n"
    "\n"
    "[Demo Tools]\n"
    "1,Only samples,0:S.MVA\n"
    "\n"
    "[Extensions]\n"
    "0,MVA,L:MVNRUN.EXE\n"
    "1,MVD,L:MVNRUN.EXE\n"
    "0,MVX,L:MVNRUN.EXE\n";

class ProgmanGroups : public ::testing::Test {
 protected:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "install_tests";
    static char* argv[] = {name, nullptr};
    ASSERT_TRUE(PlatformInit(argc, argv, true));
    // SetUp runs for every test, but a function-local static registers the control classes only
    // once per process.
    static const bool registered = [] {
      RegisterStandardControls();
      return RegisterProgressControls(0);
    }();
    ASSERT_TRUE(registered);
    // Profile writes go to the temporary directory, and TearDown clears the path again.
    SetWinIniPath(dir_ / "win.ini");
    installer_.script = CompactScript(kScript);
    installer_.paths = {"/src", "C:\\APP", "C:\\WIN\\LIB"};
    // ReadOptions uses the script and paths assigned just above, so it must come after them.
    ReadOptions(installer_);
  }
  void TearDown() override { SetWinIniPath(""); }

  // Reads [Extensions] through the profile API; an absent key gives "".
  std::string Extension(const char* key) {
    char value[256];
    GetProfileString("Extensions", key, "", value, sizeof value);
    return value;
  }

  DosTempDir dir_;
  Installer installer_;
};

TEST_F(ProgmanGroups, SendsTheCommandsInOrder) {
  RecordedConversation progman(true);
  BuildProgramGroups(installer_, progman);
  const std::vector<std::string> expected = {
      "[deletegroup(Demo)]",
      "[creategroup(Demo)]",
      "[additem(C:\\APP\\DEMO.MVA,\"Demo, the app\",C:\\APP\\DEMO.ICO,2)]",
      "[additem(C:\\APP\\README.TXT,\"Read me\",,0)]",  // no icon: two commas
      "[deletegroup(Demo Tools)]",
      "[creategroup(Demo Tools)]",  // created although none of its items is selected
      "[deletegroup(Extras)]",
      "[creategroup(Extras)]",
      "[showgroup(Demo,2)]",        // no marker
      "[showgroup(Demo Tools,2)]",  // an empty marker
      "[creategroup(Demo Tools)]",  // the first line with a marker becomes active
      "exit",
  };
  EXPECT_EQ(progman.sent, expected);
  // The count pins how many separate Connect calls the build makes, including attempts for parts
  // sent outside the groups.
  EXPECT_EQ(progman.connects, 3);
}

// Preset entries show which extensions are replaced: flag 1 overwrites an existing entry, flag 0
// keeps one, and an absent key is written either way.
TEST_F(ProgmanGroups, WithoutAServerItemsAreSkippedAndExtensionsStillWritten) {
  WriteProfileString("Extensions", "MVA", "other.exe ^.MVA");
  WriteProfileString("Extensions", "MVD", "other.exe ^.MVD");
  RecordedConversation progman(false);
  BuildProgramGroups(installer_, progman);
  for (const std::string& command : progman.sent)
    EXPECT_EQ(command.find("additem"), std::string::npos) << command;
  EXPECT_EQ(Extension("MVA"), "other.exe ^.MVA");  // kept: no replace flag
  EXPECT_EQ(Extension("MVD"), "C:\\WIN\\LIB\\MVNRUN.EXE ^.MVD");
  EXPECT_EQ(Extension("MVX"), "C:\\WIN\\LIB\\MVNRUN.EXE ^.MVX");
}

// Without a groups section the extensions are not written either.
TEST_F(ProgmanGroups, NothingWithoutAGroupsSection) {
  installer_.script = CompactScript("[Extensions]\n1,MVA,L:MVNRUN.EXE\n");
  RecordedConversation progman(true);
  BuildProgramGroups(installer_, progman);
  EXPECT_TRUE(progman.sent.empty());
  EXPECT_EQ(Extension("MVA"), "");
}

// Brackets are refused even in a title. Parentheses pass in a quoted title, which additem sends
// quoted, but not in an item or icon path. An extension key may not be empty or hold '='.
TEST(ProgmanCommandText, RefusesTextsThatWouldEndACommand) {
  struct Case {
    const char* script;
    const char* refused;  // nullptr: accepted
  };
  const Case cases[] = {
      {"[progman.groups]\nDemo\n\n[Demo]\n0,\"A (b), c\",0:A.MVA\n", nullptr},
      {"[progman.groups]\nDe)]mo\n", "De)]mo"},
      {"[progman.groups]\nDemo\n\n[Demo]\n0,T[x],0:A.MVA\n", "T[x]"},
      {"[progman.groups]\nDemo\n\n[Demo]\n0,T,\"0:A.MVA)][deletegroup(X\"\n", "0:A.MVA)][deletegroup(X"},
      {"[progman.groups]\nDemo\n\n[Demo]\n0,T,0:A.MVA,\"0:I(1).ICO\"\n", "0:I(1).ICO"},
      {"[Extensions]\n1,MVA,L:X.EXE\n", nullptr},
      {"[Extensions]\n1,\"M=A\",L:X.EXE\n", "M=A"},
      {"[Extensions]\n1,,L:X.EXE\n", ""},
  };
  for (const Case& c : cases) {
    const auto refused = FirstBrokenCommandText(CompactScript(c.script));
    if (c.refused) {
      EXPECT_EQ(refused, std::string(c.refused)) << c.script;
    } else {
      EXPECT_FALSE(refused) << c.script;
    }
  }
}

// Range 40 and position 5 + 3 + 1 = 9 are kept in window words 0 and 2. The class comes from
// RegisterProgressControls in SetUp.
TEST_F(ProgmanGroups, ProgressBarKeepsRangeAndPosition) {
  HWND bar = CreateWindow(kProgressBarClass, "", WS_POPUP, 0, 0, 100, 10, 0, 0, 0, nullptr);
  ASSERT_NE(bar, 0);
  SendMessage(bar, PRO_SETRANGE, 40, 0);
  SendMessage(bar, PRO_SETPOS, 5, 0);
  SendMessage(bar, PRO_DELTAPOS, 3, 0);
  SendMessage(bar, PRO_DELTAPOS, 1, 0);
  EXPECT_EQ(GetWindowWord(bar, 0), 40);
  EXPECT_EQ(GetWindowWord(bar, 2), 9);
  DestroyWindow(bar);
}

}  // namespace
