#include "cli/progman_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/dos_temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgmanServer, CommandsAndTheirAcknowledgements) {
  DosTempDir dir;
  mvn::ProgmanServerState state;
  state.places = {dir / "apps", dir / "dirs", dir / "menus", dir / "icons"};
  state.mvnrun = "/usr/bin/MvnRun";
  struct Case {
    const char* commands;
    bool positive;
  };
  const Case cases[] = {
      {"[additem(C:\\A.MVA,A)]", false},  // no group made yet
      {"[creategroup(G)][additem(C:\\A.MVA,\"A b\",,0)][showgroup(G,2)]", true},
      {"[additem(,Nothing)]", false},
      {"[frobnicate(G)]", false},
      {"not a command", false},
      {"[deletegroup(G)]", true},
      {"[exitprogman(1)]", true},
  };
  for (const Case& c : cases) EXPECT_EQ(mvn::ExecuteProgmanCommands(state, c.commands), c.positive) << c.commands;
  EXPECT_TRUE(state.exit_asked);
  EXPECT_TRUE(fs::is_empty(dir / "apps"));  // the group's item went with it
}

}  // namespace
