// mvndde's command line.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "cli/dde_command.h"

namespace mvn {
namespace {

// Each case gives argv without the program name, and either the expected verb, item, value and
// timeout or a failure. --timeout counts seconds, so 20 is expected as 20000 ms. 5000 ms is what a
// command gets when it has no --timeout.
TEST(DdeCommandLine, ActionsTakeTheirArgumentsAndOptionsGoAnywhere) {
  struct Case {
    std::vector<std::string_view> args;
    bool ok;
    DdeVerb verb;
    std::string item, value;
    int timeout_ms;
  };
  // The failing cases cover too few or too many words for the verb, an unknown verb, a timeout of
  // zero, a timeout that is not a plain number, and --timeout with no value after it.
  const Case cases[] = {
      {{"App", "Topic", "request", "level"}, true, DdeVerb::kRequest, "level", "", 5000},
      {{"App", "Topic", "poke", "level", "40"}, true, DdeVerb::kPoke, "level", "40", 5000},
      {{"--timeout", "20", "App", "Topic", "execute", "refresh all"}, true, DdeVerb::kExecute, "refresh all", "", 20000},
      {{"App", "Topic", "advise", "level", "--timeout", "1"}, true, DdeVerb::kAdvise, "level", "", 1000},
      {{"App", "Topic"}, false, {}, "", "", 0},
      {{"App", "Topic", "request"}, false, {}, "", "", 0},
      {{"App", "Topic", "poke", "level"}, false, {}, "", "", 0},
      {{"App", "Topic", "request", "a", "b"}, false, {}, "", "", 0},
      {{"App", "Topic", "delete", "a"}, false, {}, "", "", 0},
      {{"--timeout", "0", "App", "Topic", "request", "a"}, false, {}, "", "", 0},
      {{"--timeout", "5s", "App", "Topic", "request", "a"}, false, {}, "", "", 0},
      {{"App", "Topic", "request", "a", "--timeout"}, false, {}, "", "", 0},
  };
  for (const Case& c : cases) {
    DdeCommand command;
    std::string why;
    const bool ok = ParseDdeCommand(c.args, command, why);
    ASSERT_EQ(ok, c.ok) << why;
    // A refusal must always give a reason; no other field is checked then.
    if (!ok) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    EXPECT_EQ(command.application, "App");
    EXPECT_EQ(command.topic, "Topic");
    EXPECT_EQ(command.verb, c.verb);
    EXPECT_EQ(command.item, c.item);
    EXPECT_EQ(command.value, c.value);
    EXPECT_EQ(command.timeout_ms, c.timeout_ms);
  }
}

// --help is accepted even next to an unknown action word, and it sets help instead of failing.
TEST(DdeCommandLine, HelpWinsOverEverythingElse) {
  DdeCommand command;
  std::string why;
  EXPECT_TRUE(ParseDdeCommand({"bogus", "--help"}, command, why));
  EXPECT_TRUE(command.help);
}

}  // namespace
}  // namespace mvn
