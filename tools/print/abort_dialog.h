// The dialog shown while a document prints: the frame title in its caption,
// the document's name and page, and "Stop Printing", which cancels the
// document. Headless runs show none and cannot cancel.
#pragma once

#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "platform/win_types.h"

namespace mvn {

// Shows the dialog for a document (made once, reused).
void ShowAbortDialog(std::string_view document);
void HideAbortDialog();
// The dialog while it is shown, else 0.
HWND ShownAbortDialog();
// The page being printed.
void ShowAbortPage(int page);
// The printer's abort procedure: lets window messages through while a page
// prints; FALSE once the user chose "Stop Printing".
BOOL AbortProcedure(HDC dc, int error);

}  // namespace mvn
