// The text clipboard over the host clipboard.
//
// Text is held as Windows-1252 with CR LF line ends in a global block, and
// as Unicode with LF line ends on the host; it is converted on the way in
// and out. CF_TEXT is the only format. The clipboard owns a block handed to
// SetClipboardData and the block GetClipboardData hands out, and frees them
// when it is emptied or its text changes; callers copy the text and never
// free those blocks. The functions need the Qt application object; without
// it OpenClipboard fails.
#pragma once

#include "platform/win_types.h"

constexpr UINT CF_TEXT = 1;

// Fails while the clipboard is open already.
BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Clears the clipboard; only while it is open.
BOOL EmptyClipboard();
// Only while it is open: puts the text of the block (up to its first NUL or
// its end) on the clipboard. Returns the block, or 0 for another format or
// no block.
HGLOBAL SetClipboardData(UINT format, HGLOBAL data);
// Only while it is open: a block with the clipboard's text and a NUL, or 0
// when it holds no text.
HGLOBAL GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
