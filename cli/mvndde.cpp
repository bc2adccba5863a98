// mvndde: a command-line DDE client of running Morvane applications.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/dde_command.h"
#include "platform/dde/dde_client.h"
#include "platform/dde/dde_transport.h"
#include "platform/host/application.h"
#include "platform/host/codepage_1252.h"

namespace {

// Written only by the signal handler and polled by Advise's loop; a volatile sig_atomic_t is the
// type a handler may write.
volatile std::sig_atomic_t g_interrupted = 0;

void Interrupt(int) { g_interrupted = 1; }

// Prints the reason with the program's prefix and adds the help hint only for usage errors. It
// returns the code so that callers can write `return Complain(...)`.
int Complain(int code, const std::string& why) {
  std::fprintf(stderr, "mvndde: %s\n", why.c_str());
  if (code == mvn::kDdeExitUsage) std::fprintf(stderr, "Try 'mvndde --help'.\n");
  return code;
}

// A positive acknowledgement is success and a negative one is a refusal. Timeout and kFailed share
// the timeout status but get different messages; kFailed breaks out of the switch to the final
// line.
int AckStatus(DdeAck ack, const char* what) {
  switch (ack) {
    case DdeAck::kPositive: return mvn::kDdeExitOk;
    case DdeAck::kNegative: return Complain(mvn::kDdeExitRefused, std::string("the server refused the ") + what);
    case DdeAck::kTimeout: return Complain(mvn::kDdeExitTimeout, std::string("no answer to the ") + what);
    case DdeAck::kFailed: break;
  }
  return Complain(mvn::kDdeExitTimeout, std::string("the ") + what + " could not be sent");
}

// The server's text is in code page 1252 and is converted to UTF-8 for the terminal. The flush
// makes each advise update appear at once even when stdout is a pipe.
void PrintText(const std::string& text) {
  std::fputs(Utf8From1252(text).c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

// The handlers are installed only after the advise is acknowledged, so an interrupt before then
// ends the process the default way. The loop waits at most 200 per NextUpdate call, so the flag is
// checked again between waits. The loop returns success whether it was interrupted or
// disconnected.
int Advise(DdeClientConversation& conversation, const mvn::DdeCommand& command, const std::string& item) {
  if (const int status = AckStatus(conversation.Advise(item, command.timeout_ms), "advise"); status != 0) {
    return status;
  }
  std::signal(SIGINT, Interrupt);
  std::signal(SIGTERM, Interrupt);
  while (!g_interrupted && conversation.Connected()) {
    if (auto update = conversation.NextUpdate(200)) PrintText(update->item + ": " + update->text);
  }
  return mvn::kDdeExitOk;
}

// Names are sent in code page 1252, while the messages quote the UTF-8 originals the user typed.
int Run(const mvn::DdeCommand& command) {
  if (!StartDdeTransport()) return Complain(mvn::kDdeExitNoServer, "no D-Bus session bus");
  DdeClientConversation conversation;
  const std::string application = Utf8To1252(command.application);
  const std::string topic = Utf8To1252(command.topic);
  if (!conversation.Initiate(application, topic)) {
    return Complain(mvn::kDdeExitNoServer, "no server answered " + command.application + " " + command.topic);
  }
  const std::string item = Utf8To1252(command.item);
  switch (command.verb) {
    case mvn::DdeVerb::kRequest: {
      const auto text = conversation.Request(item, command.timeout_ms);
      if (!text) return Complain(mvn::kDdeExitRefused, "no data for " + command.item);
      PrintText(*text);
      return mvn::kDdeExitOk;
    }
    case mvn::DdeVerb::kPoke:
      return AckStatus(conversation.Poke(item, Utf8To1252(command.value), command.timeout_ms), "poke");
    case mvn::DdeVerb::kExecute:
      return AckStatus(conversation.Execute(item, command.timeout_ms), "command");
    case mvn::DdeVerb::kAdvise:
      return Advise(conversation, command, item);
  }
  // This line is reached only when the verb holds none of the four handled values.
  return mvn::kDdeExitUsage;
}

}  // namespace

// Parsing and --help come before PlatformInit, so help works without a session. PlatformShutdown
// runs whatever status Run returns.
int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  mvn::DdeCommand command;
  std::string why;
  if (!mvn::ParseDdeCommand(args, command, why)) return Complain(mvn::kDdeExitUsage, why);
  if (command.help) {
    std::fputs(mvn::DdeCommandUsage().c_str(), stdout);
    return mvn::kDdeExitOk;
  }
  if (!PlatformInit(argc, argv, true)) return Complain(mvn::kDdeExitNoServer, "the platform cannot be started");
  const int status = Run(command);
  PlatformShutdown();
  return status;
}
