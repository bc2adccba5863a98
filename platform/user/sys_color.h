// The system colours (GetSysColor): the classic scheme until
// LoadDesktopColors takes them from the desktop.
#pragma once

#include "platform/win_types.h"

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_COUNT = 21;

// 0 for an index out of range.
COLORREF GetSysColor(int index);
// Sets count colours; indices out of range are skipped.
void SetSysColors(int count, const int* indices, const COLORREF* colors);
// A brush of a system colour, owned by the layer (never delete it); it
// follows SetSysColors.
HBRUSH GetSysColorBrush(int index);

// Takes the system colours from the desktop's palette as Qt reports it for
// the platform theme (light or dark), then lets WIN.INI's [colors] entries
// ("Window=255 255 255", under the classic names) override them.
void LoadDesktopColors();
