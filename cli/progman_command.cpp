/*
 * Splits a Program Manager command string into lower-cased names and argument lists, sharing one
 * scan position between the two functions. ParseProgmanCommands reads each bracketed name, then
 * hands the position, already past the opening parenthesis, to ReadArguments, which leaves it just
 * past the closing one.
 */
#include "cli/progman_command.h"

#include <cctype>

namespace mvn {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads "(a,"b",c)" from `at`, which is past the opening parenthesis.
bool ReadArguments(std::string_view text, std::size_t& at, std::vector<std::string>& arguments) {
  std::string current;
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '"') {
      // A quote only toggles the state and is never kept, so "a,b" becomes the single argument
      // a,b.
      quoted = !quoted;
    } else if (!quoted && c == ',') {
      arguments.push_back(std::move(current));
      current.clear();
    } else if (!quoted && c == ')') {
      arguments.push_back(std::move(current));
      ++at;
      return true;
    } else {
      current += c;
    }
  }
  return false;
}

}  // namespace

bool ParseProgmanCommands(std::string_view text, std::vector<ProgmanCommand>& commands) {
  std::vector<ProgmanCommand> parsed;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) break;
    if (text[at++] != '[') return false;
    ProgmanCommand command;
    while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) != 0))
      command.name += static_cast<char>(std::tolower(static_cast<unsigned char>(text[at++])));
    if (command.name.empty()) return false;
    // Parentheses are optional, and "[a()]" yields one empty argument because the closing
    // parenthesis always pushes the current text.
    if (at < text.size() && text[at] == '(' && !ReadArguments(text, ++at, command.arguments)) return false;
    if (at >= text.size() || text[at++] != ']') return false;
    parsed.push_back(std::move(command));
  }
  // An empty or all-blank string fails too, and `commands` is assigned only on success.
  if (parsed.empty()) return false;
  commands = std::move(parsed);
  return true;
}

}  // namespace mvn
