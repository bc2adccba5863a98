// Bitmaps and bitmap buttons: the "MvBmW" class, a bitmap drawn stretched
// to the window. A press on a plain bitmap gives it the focus and reports a
// command at once with the pressed point; a bitmap button shows itself
// pressed (inverted) while the mouse is held on it and reports a command
// when released inside. The space bar reports a command too.
#pragma once

#include <optional>
#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kBitmapClass = "MvBmW";

LRESULT BitmapProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
inline constexpr int kBitmapBytes = 10;

// Reads a bitmap file (".bmp" when the name has no extension) from the
// application file or along the program path and makes a device bitmap of
// it; 0 after reporting "Unable to find ..." or "Unable to create bitmap
// from file ...".
HBITMAP LoadBitmapFile(std::string_view name);

// Gives a new bitmap window its bitmap (which it deletes with itself) and
// makes it a button or not.
void SetItemBitmap(HWND window, HBITMAP bitmap, bool button);
// The bitmap's size.
SIZE ItemBitmapSize(HWND window);
// The point of the last press on a plain bitmap (0, 0 for the space bar).
POINT LastBitmapPress(HWND window);

}  // namespace mvn
