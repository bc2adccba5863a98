/*
 * Checks that bracketed program-manager command strings split into lower-cased command names and
 * argument lists, and that malformed strings are rejected.
 */
#include "cli/progman_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mvn::ParseProgmanCommands;
using mvn::ProgmanCommand;

TEST(ProgmanCommand, Parses) {
  struct Case {
    const char* text;
    bool ok;
    std::vector<std::pair<std::string, std::vector<std::string>>> commands;
  };
  // A quoted argument may hold commas and parentheses and loses its quotes. An empty argument
  // stays as an empty string. Blanks and line ends between commands are skipped, and a command
  // without parentheses has no arguments.
  const Case cases[] = {
      {"[creategroup(Demo)]", true, {{"creategroup", {"Demo"}}}},
      {"[AddItem(C:\\A.MVA,\"Demo, (the) app\",,0)]", true,
       {{"additem", {"C:\\A.MVA", "Demo, (the) app", "", "0"}}}},
      {" [showgroup(Demo,2)] \r\n[exitprogman(1)]", true,
       {{"showgroup", {"Demo", "2"}}, {"exitprogman", {"1"}}}},
      {"[exitprogman]", true, {{"exitprogman", {}}}},
      {"", false, {}},
      {"creategroup(Demo)", false, {}},
      {"[creategroup(Demo]", false, {}},
      {"[creategroup(\"Demo)]", false, {}},
      {"[(Demo)]", false, {}},
      {"[creategroup(Demo)", false, {}},
  };
  for (const Case& c : cases) {
    std::vector<ProgmanCommand> commands;
    ASSERT_EQ(ParseProgmanCommands(c.text, commands), c.ok) << c.text;
    // On failure the output must be empty, not partly filled.
    ASSERT_EQ(commands.size(), c.commands.size()) << c.text;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      EXPECT_EQ(commands[i].name, c.commands[i].first) << c.text;
      EXPECT_EQ(commands[i].arguments, c.commands[i].second) << c.text;
    }
  }
}

}  // namespace
