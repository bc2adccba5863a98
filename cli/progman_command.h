// Program Manager's command strings: one or more commands, each
// "[name(argument,argument,...)]"; an argument in double quotes may hold
// commas and parentheses, and loses its quotes. Names compare without
// regard to case; a command may have no parentheses ("[exitprogman]").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mvn {

struct ProgmanCommand {
  std::string name;  // in lower case
  std::vector<std::string> arguments;
};

// The commands of a string; false for a string that is not a list of
// commands (then `commands` is left as it was).
bool ParseProgmanCommands(std::string_view text, std::vector<ProgmanCommand>& commands);

}  // namespace mvn
