// The system colours and their brushes.
#include "platform/user/sys_color.h"

#include <array>

#include "platform/gdi/gdi_object_qt.h"
#include "platform/gdi/gdi_objects.h"

namespace {

// The classic default colour scheme.
std::array<COLORREF, COLOR_COUNT>& Colors() {
  static std::array<COLORREF, COLOR_COUNT> colors{
      RGB(192, 192, 192),  // COLOR_SCROLLBAR
      RGB(192, 192, 192),  // COLOR_BACKGROUND
      RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_INACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
      RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
      RGB(255, 255, 255),  // COLOR_APPWORKSPACE
      RGB(0, 0, 128),      // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(192, 192, 192),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
      RGB(0, 0, 0),        // COLOR_INACTIVECAPTIONTEXT
      RGB(255, 255, 255),  // COLOR_BTNHIGHLIGHT
  };
  return colors;
}

std::array<HBRUSH, COLOR_COUNT>& Brushes() {
  static std::array<HBRUSH, COLOR_COUNT> brushes{};
  return brushes;
}

bool Valid(int index) { return index >= 0 && index < COLOR_COUNT; }

}  // namespace

COLORREF GetSysColor(int index) { return Valid(index) ? Colors()[index] : 0; }

void SetSysColors(int count, const int* indices, const COLORREF* colors) {
  if (!indices || !colors) return;
  for (int i = 0; i < count; ++i) {
    if (!Valid(indices[i])) continue;
    Colors()[indices[i]] = colors[i] & 0x00FFFFFF;
    // The brush follows its colour.
    if (BrushObject* brush = BrushOf(Brushes()[indices[i]])) brush->log.lbColor = Colors()[indices[i]];
  }
}

HBRUSH GetSysColorBrush(int index) {
  if (!Valid(index)) return 0;
  HBRUSH& brush = Brushes()[index];
  if (!BrushOf(brush)) {
    brush = CreateSolidBrush(Colors()[index]);
    if (BrushObject* object = BrushOf(brush)) object->stock = true;
  }
  return brush;
}
