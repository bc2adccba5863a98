// A DDE client conversation for programs without the runtime's event loop
// (the installer, mvndde): start a conversation with a server, send it
// commands, requests, pokes and advise loops, wait for each answer with a
// timeout, and end it. The waits run the platform's message loop. Servers in
// other processes are reached once StartDdeTransport has joined the bus.
//
//   StartDdeTransport();
//   DdeClientConversation progman;
//   if (progman.Initiate("PROGMAN", "PROGMAN") &&
//       progman.Execute("[CreateGroup(Sales)]", 5000) == DdeAck::kPositive) { ... }
//   progman.Terminate(2000);
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win_types.h"

enum class DdeAck {
  kPositive,
  kNegative,
  kTimeout,   // no answer in time
  kFailed,    // not connected, or the message could not be posted
};

struct DdeUpdate {
  std::string item;
  std::string text;
};

class DdeClientConversation {
 public:
  DdeClientConversation();
  ~DdeClientConversation();  // terminates a conversation still open
  DdeClientConversation(const DdeClientConversation&) = delete;
  DdeClientConversation& operator=(const DdeClientConversation&) = delete;

  // Asks every server for the application and topic; the first that answers
  // with both names becomes the partner. False when none did.
  bool Initiate(std::string_view application, std::string_view topic);
  // False also once the server has ended the conversation.
  bool Connected() const { return partner_ != 0 && !terminated_by_server_; }

  DdeAck Execute(std::string_view commands, int timeout_ms);
  DdeAck Poke(std::string_view item, std::string_view text, int timeout_ms);
  // Text of the item; nothing after a negative acknowledgement or timeout.
  std::optional<std::string> Request(std::string_view item, int timeout_ms);
  DdeAck Advise(std::string_view item, int timeout_ms);
  // The next DATA of an advise loop (acknowledged when asked for).
  std::optional<DdeUpdate> NextUpdate(int timeout_ms);
  // Posts TERMINATE and waits (at most timeout_ms) for the server's.
  void Terminate(int timeout_ms);

  // For the window procedure.
  void Receive(UINT msg, HWND from, LPARAM lParam);

 private:
  struct Incoming {
    UINT msg;
    LPARAM lParam;
  };
  std::optional<Incoming> Wait(int timeout_ms, UINT msg, WORD high);
  DdeAck WaitAck(int timeout_ms, WORD high);

  HWND window_ = 0;
  HWND partner_ = 0;
  ATOM application_ = 0;
  ATOM topic_ = 0;
  bool initiating_ = false;
  bool terminating_ = false;
  bool terminated_by_server_ = false;
  std::deque<Incoming> inbox_;
};
