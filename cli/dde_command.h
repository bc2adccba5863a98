// mvndde's command line: APP TOPIC and one of request ITEM, poke ITEM VALUE,
// execute COMMAND, advise ITEM; --timeout SECONDS; --help.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mvn {

enum class DdeVerb { kRequest, kPoke, kExecute, kAdvise };

struct DdeCommand {
  bool help = false;
  std::string application;
  std::string topic;
  DdeVerb verb = DdeVerb::kRequest;
  std::string item;   // the item, or the commands of execute
  std::string value;  // poke's value
  int timeout_ms = 5000;
};

// Exit statuses of mvndde.
enum DdeExit : int {
  kDdeExitOk = 0,
  kDdeExitRefused = 1,   // the server answered with a negative acknowledgement
  kDdeExitUsage = 2,
  kDdeExitNoServer = 3,  // no server answered the application and topic
  kDdeExitTimeout = 4,   // the server did not answer in time
};

// False with the reason when the arguments are not a command.
bool ParseDdeCommand(const std::vector<std::string_view>& args, DdeCommand& command, std::string& why);
std::string DdeCommandUsage();

}  // namespace mvn
