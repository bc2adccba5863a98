/*
 * Parses mvndde's arguments in one pass. The --help and --timeout options are taken out wherever
 * they appear, and the remaining words are collected as positional words. The third positional
 * word is then looked up in kVerbs, whose argument count must match exactly. On success the
 * application, topic, verb, item and sometimes the value are filled in. On failure only `why` is
 * set, and the function returns false.
 */
#include "cli/dde_command.h"

#include <charconv>

namespace mvn {
namespace {

// One action's name, its verb and how many words must follow the action word.
struct VerbShape {
  const char* name;
  DdeVerb verb;
  std::size_t arguments;
};

constexpr VerbShape kVerbs[] = {
    {"request", DdeVerb::kRequest, 1},
    {"poke", DdeVerb::kPoke, 2},
    {"execute", DdeVerb::kExecute, 1},
    {"advise", DdeVerb::kAdvise, 1},
};

constexpr int kMaxTimeoutSeconds = 3600;

}  // namespace

bool ParseDdeCommand(const std::vector<std::string_view>& args, DdeCommand& command, std::string& why) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Help wins at once, before any later argument or the positional words are checked, so "poke
    // --help" still succeeds with only `help` changed.
    if (args[i] == "--help" || args[i] == "-h") {
      command.help = true;
      return true;
    }
    if (args[i] == "--timeout") {
      if (i + 1 >= args.size()) {
        why = "--timeout needs a number of seconds";
        return false;
      }
      const std::string_view text = args[++i];
      int seconds = 0;
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
      // The whole text must be digits, so "5s" is rejected by `end`. "0" or "-5" fail the range
      // check. The 3600 cap keeps seconds * 1000 (at most 3,600,000) well within int.
      if (error != std::errc() || end != text.data() + text.size() || seconds < 1 || seconds > kMaxTimeoutSeconds) {
        why = "--timeout needs a whole number of seconds from 1 to 3600";
        return false;
      }
      command.timeout_ms = seconds * 1000;
      // A repeated --timeout overwrites the earlier one, so the last one given wins.
      continue;
    }
    words.push_back(args[i]);
  }
  if (words.size() < 3) {
    why = "expected APP TOPIC and an action";
    return false;
  }
  for (const VerbShape& shape : kVerbs) {
    if (words[2] != shape.name) continue;
    // Because every verb takes at least one argument, an exact match guarantees words[3] exists.
    // For example, "app topic poke item val" has 5 words, which is 3 + 2.
    if (words.size() != 3 + shape.arguments) {
      why = std::string(shape.name) + " takes " + (shape.arguments == 1 ? "one argument" : "two arguments");
      return false;
    }
    command.application = words[0];
    command.topic = words[1];
    command.verb = shape.verb;
    command.item = words[3];
    if (shape.arguments == 2) command.value = words[4];
    return true;
  }
  // Reached only when no entry of kVerbs matched the action word.
  why = "unknown action '" + std::string(words[2]) + "'";
  return false;
}

std::string DdeCommandUsage() {
  return "Usage: mvndde [--timeout SECONDS] APP TOPIC ACTION ...\n"
         "Talks DDE to a running Morvane application (over the D-Bus session bus).\n"
         "\n"
         "Actions:\n"
         "  request ITEM        prints the item's text\n"
         "  poke ITEM VALUE     sets the item\n"
         "  execute COMMAND     runs a command\n"
         "  advise ITEM         prints ITEM: TEXT for each update until interrupted\n"
         "\n"
         "Options:\n"
         "  --timeout SECONDS   how long to wait for each answer (default 5)\n"
         "  --help              shows this text\n"
         "\n"
         "Exit status: 0 done, 1 the server refused, 2 bad command line,\n"
         "3 no server answered APP and TOPIC, 4 no answer in time.\n";
}

}  // namespace mvn
