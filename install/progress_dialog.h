// The progress dialog: four lines of text (4001 to 4004) and a bar (401)
// that stay up while files are copied and groups are built. Opening and
// closing are counted, so nested steps share one dialog; its Cancel button
// asks the owner to quit (command 7).
#pragma once

#include <string>

#include "platform/win_types.h"

enum : int {
  kProgressLine1 = 4001,
  kProgressLine2 = 4002,
  kProgressLine3 = 4003,
  kProgressLine4 = 4004,
  kProgressBar = 401,
};

// Creates the dialog (modeless) when it is not open; the bar's range
// becomes 100 and its position 0.
void OpenProgress(HWND owner);
void CloseProgress();
HWND ProgressWindow();  // 0 when not open
// At most 200 characters are shown.
void SetProgressLine(int line, const std::string& text);
void SetProgressRange(int range);
void AdvanceProgress(int steps);
