// The conversation with Program Manager over DDE: application and topic
// "PROGMAN". When no server answers, the Program Manager stand-in
// (mvnprogman, beside the installer or on PATH) is started once and asked
// again while it joins. Every command waits for its acknowledgement at most
// kProgmanAckTimeoutMs, so that a server that dies cannot hold the
// installer up for ever.
#pragma once

#include "install/progman_conversation.h"
#include "platform/dde/dde_client.h"

inline constexpr int kProgmanAckTimeoutMs = 10000;
// How long a started stand-in has to answer.
inline constexpr int kProgmanStartTimeoutMs = 10000;

class DdeProgman : public ProgmanConversation {
 public:
  explicit DdeProgman(int ack_timeout_ms = kProgmanAckTimeoutMs) : ack_timeout_ms_(ack_timeout_ms) {}
  bool Connect() override;
  bool Execute(const std::string& command) override;
  void Exit() override;

 private:
  int ack_timeout_ms_;
  DdeClientConversation conversation_;
  bool started_ = false;  // the stand-in was started (or could not be)
};
