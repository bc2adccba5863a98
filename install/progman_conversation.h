// The installer's side of a conversation with Program Manager (application
// and topic "PROGMAN"), as the group builder uses it.
#pragma once

#include <string>

class ProgmanConversation {
 public:
  virtual ~ProgmanConversation() = default;
  // Connects when not connected (starting Program Manager when none
  // answers); true when a server is there.
  virtual bool Connect() = 0;
  // Sends a command and waits for its acknowledgement; true when it was
  // positive. Without a server nothing is sent.
  virtual bool Execute(const std::string& command) = 0;
  // Tells Program Manager the installer is done (ExitProgmanCommand) and
  // ends the conversation.
  virtual void Exit() = 0;
};
