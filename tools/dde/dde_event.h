// Event calls of DDE: the SetProc procedure (or the initiate procedure)
// called with the session number, the event code and two global string
// variables made for the call, and for a session with _AllFormats the
// clipboard format as a modifier.
#pragma once

#include <optional>
#include <string>

#include "platform/win_types.h"

namespace mvn {

enum DdeEventCode : int {
  kDdeClose = 1,
  kDdeData = 2,
  kDdePoke = 11,
  kDdeAdvise = 12,
  kDdeUnadvise = 13,
  kDdeExecute = 14,
  kDdeRequest = 15,
  kDdeInitiate = 16,
};

enum class DdeEventResult { kSucceeded, kFailed, kBusy, kNoSetProc, kInvokeProblem };

struct DdeEvent {
  int number = 0;  // the session number
  int code = kDdeClose;
  std::string item;
  std::string data;
  std::optional<WORD> format;  // given for sessions with _AllFormats
};

DdeEventResult CallDdeEvent(DWORD binding, const DdeEvent& event);
// The refusal warning's text of a result ("Busy"), nullptr for none.
const char* RefusalText(DdeEventResult result);

// Atom names are read up to this many characters.
inline constexpr int kDdeNameLimit = 128;
std::string DdeAtomText(ATOM atom);

}  // namespace mvn
