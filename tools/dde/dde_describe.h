// The warnings about DDE traffic, each describing the message concerned:
// its name, the target and sender windows and the parts of its long
// parameter (App=, Top=, Dat=).
#pragma once

#include <string>

#include "platform/win_types.h"
#include "tools/dde/dde_session.h"

namespace mvn {

// "TEXT: MESSAGE to WINDOW from WINDOW App=... Top=... Dat=... "
std::string DescribeMessage(std::string_view text, HWND target, UINT msg, HWND sender, LPARAM lParam);
void WarnMessage(std::string_view text, HWND target, UINT msg, HWND sender, LPARAM lParam);
// A refusal: "TEXT - unable to process: MESSAGE to WINDOW".
void WarnRefusal(std::string_view text, HWND target, UINT msg);
// "Missing ACK for MESSAGE of ATOM-OR-BLOCK".
void WarnMissingAck(const PendingEntry& entry);

}  // namespace mvn
