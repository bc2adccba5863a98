// The system colours and their brushes.
#include "platform/user/sys_color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <cstdio>

#include "platform/gdi/gdi_object_qt.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/profile.h"

namespace {

// The classic default colour scheme.
std::array<COLORREF, COLOR_COUNT>& Colors() {
  // Indexed by the COLOR_ constants, in the order of the comments. LoadDesktopColors replaces
  // these with the desktop's colours.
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
  // Each entry starts empty and is made by GetSysColorBrush on first use.
  static std::array<HBRUSH, COLOR_COUNT> brushes{};
  return brushes;
}

bool Valid(int index) { return index >= 0 && index < COLOR_COUNT; }

// For each system colour: the palette's role that stands for it and its
// key in WIN.INI's [colors].
struct DesktopColor {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
  const char* key;
};

// Entries must follow the order of the COLOR_ constants, since LoadDesktopColors pairs them with
// the colour at the same index.
constexpr std::array<DesktopColor, COLOR_COUNT> kDesktopColors{{
    {QPalette::Active, QPalette::Button, "Scrollbar"},
    {QPalette::Active, QPalette::Window, "Background"},
    {QPalette::Active, QPalette::Highlight, "ActiveTitle"},
    {QPalette::Active, QPalette::Window, "InactiveTitle"},
    {QPalette::Active, QPalette::Window, "Menu"},
    {QPalette::Active, QPalette::Base, "Window"},
    {QPalette::Active, QPalette::Dark, "WindowFrame"},
    {QPalette::Active, QPalette::WindowText, "MenuText"},
    {QPalette::Active, QPalette::Text, "WindowText"},
    {QPalette::Active, QPalette::HighlightedText, "TitleText"},
    {QPalette::Active, QPalette::Button, "ActiveBorder"},
    {QPalette::Active, QPalette::Button, "InactiveBorder"},
    {QPalette::Active, QPalette::Dark, "AppWorkspace"},
    {QPalette::Active, QPalette::Highlight, "Hilight"},
    {QPalette::Active, QPalette::HighlightedText, "HilightText"},
    {QPalette::Active, QPalette::Button, "ButtonFace"},
    {QPalette::Active, QPalette::Dark, "ButtonShadow"},
    {QPalette::Disabled, QPalette::Text, "GrayText"},
    {QPalette::Active, QPalette::ButtonText, "ButtonText"},
    {QPalette::Active, QPalette::WindowText, "InactiveTitleText"},
    {QPalette::Active, QPalette::Light, "ButtonHilight"},
}};

}  // namespace

// An index out of range gives 0.
COLORREF GetSysColor(int index) { return Valid(index) ? Colors()[index] : 0; }

void SetSysColors(int count, const int* indices, const COLORREF* colors) {
  if (!indices || !colors) return;
  // A count of zero or less changes nothing. Entries with an invalid index are skipped, and their
  // colour is not used.
  for (int i = 0; i < count; ++i) {
    if (!Valid(indices[i])) continue;
    // Only the low 24 bits are kept.
    Colors()[indices[i]] = colors[i] & 0x00FFFFFF;
    // The brush follows its colour.
    if (BrushObject* brush = BrushOf(Brushes()[indices[i]])) brush->log.lbColor = Colors()[indices[i]];
  }
}

HBRUSH GetSysColorBrush(int index) {
  if (!Valid(index)) return 0;
  HBRUSH& brush = Brushes()[index];
  // The brush is made once and reused. A new one is made only when the stored handle no longer
  // names a brush.
  if (!BrushOf(brush)) {
    brush = CreateSolidBrush(Colors()[index]);
    // The brush is marked as stock.
    if (BrushObject* object = BrushOf(brush)) object->stock = true;
  }
  return brush;
}

void LoadDesktopColors() {
  const QPalette palette = QGuiApplication::palette();
  std::array<int, COLOR_COUNT> indices{};
  std::array<COLORREF, COLOR_COUNT> colors{};
  for (int i = 0; i < COLOR_COUNT; ++i) {
    const DesktopColor& d = kDesktopColors[static_cast<std::size_t>(i)];
    // The desktop palette gives the starting colour.
    const QColor c = palette.color(d.group, d.role);
    COLORREF color = RGB(c.red(), c.green(), c.blue());
    char text[32] = {};
    int r = 0, g = 0, b = 0;
    // A WIN.INI entry overrides the palette only when it holds three integers, each from 0 to 255,
    // such as "255 0 0". Any other entry is ignored.
    if (GetProfileString("colors", d.key, "", text, sizeof text) > 0 &&
        std::sscanf(text, "%d %d %d", &r, &g, &b) == 3 && r >= 0 && r <= 255 && g >= 0 && g <= 255 &&
        b >= 0 && b <= 255) {
      color = RGB(r, g, b);
    }
    indices[static_cast<std::size_t>(i)] = i;
    colors[static_cast<std::size_t>(i)] = color;
  }
  // Every colour is applied together through SetSysColors, so brushes already made follow the new
  // colours.
  SetSysColors(COLOR_COUNT, indices.data(), colors.data());
}
