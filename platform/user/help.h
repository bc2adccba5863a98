// The help window: Linux has no help program of the system, so help files
// are HTML, shown in a window of our own (a text browser) that stays open
// beside the runtime and is reused for the next request.
#pragma once

#include <string>

#include "platform/win_types.h"

// Shows the HTML file (a host path) at the anchor of that name, or at its
// top for an empty anchor. False when the file cannot be read.
bool ShowHelpFile(HWND owner, const std::string& host_path, const std::string& anchor);

// What the help window shows, for tests: the file and the anchor asked for
// (empty before the first request).
struct HelpPage {
  std::string file;
  std::string anchor;
  bool visible = false;
};
HelpPage CurrentHelpPage();
