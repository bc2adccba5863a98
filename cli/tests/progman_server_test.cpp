/*
 * Runs program-manager command strings against one shared server state whose paths all point into
 * a temporary directory. It checks which strings are acknowledged as positive and what files the
 * commands leave behind.
 */
#include "cli/progman_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kernel/profile.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgmanServer, CommandsAndTheirAcknowledgements) {
  DosTempDir dir;
  mvn::ProgmanServerState state;
  state.places = {dir / "apps", dir / "dirs", dir / "menus", dir / "icons"};
  state.types = {dir / "mime/packages", dir / "mimeapps.list"};
  SetWinIniPath(dir / "win.ini");  // exitprogman reads [Extensions]
  WriteProfileString("Extensions", "mvx", "C:\\MORVANE\\MVNRUN.EXE ^.mvx");
  state.mvnrun = "/usr/bin/MvnRun";
  struct Case {
    const char* commands;
    bool positive;
  };
  // The cases share one state and run in order, so additem fails before any group exists but
  // succeeds after creategroup in the same string.
  const Case cases[] = {
      {"[additem(C:\\A.MVA,A)]", false},  // no group made yet
      {"[creategroup(G)][additem(C:\\A.MVA,\"A b\",,0)][showgroup(G,2)]", true},
      {"[additem(,Nothing)]", false},
      {"[frobnicate(G)]", false},
      {"not a command", false},
      {"[deletegroup(G)]", true},
      {"[exitprogman(1)]", true},
  };
  // ExecuteProgmanCommands returns whether the whole string was acknowledged as positive.
  for (const Case& c : cases) EXPECT_EQ(mvn::ExecuteProgmanCommands(state, c.commands), c.positive) << c.commands;
  EXPECT_TRUE(state.exit_asked);
  for (const auto& entry : fs::directory_iterator(dir / "apps"))  // the group's item went with it
    EXPECT_NE(entry.path().extension(), ".desktop") << entry.path();
  // exitprogman turns the mvx entry written to win.ini above into a MIME type in the packages
  // file.
  EXPECT_NE(dir.Read("mime/packages/morvane-extensions.xml").find("application/x-morvane-mvx"), std::string::npos);
  // Clears the path so later tests do not read this temporary win.ini.
  SetWinIniPath("");
}

}  // namespace
