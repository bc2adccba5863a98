/*
 * Checks the GDI object table through the Win32-style API. Deleted pens and DCs are refused rather
 * than followed, and objects that are selected, saved or stock survive DeleteObject. A bitmap sits
 * in one memory DC at a time, and SaveDC/RestoreDC keep a stack of attribute states. System
 * colours come from the Qt palette, with WIN.INI overrides. Each test builds its own MemoryDc, so
 * nothing selected carries over from one test to the next.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

#include "platform/gdi/font.h"
#include "platform/kernel/profile.h"
#include "platform/tests/dos_temp_dir.h"
#include "platform/tests/gdi_test_support.h"
#include "platform/user/sys_color.h"

TEST(GdiObjects, StaleHandlesAreRefusedNotFollowed) {
  MemoryDc surface(4, 4);
  const HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  ASSERT_NE(pen, 0);
  ASSERT_TRUE(DeleteObject(pen));
  // The first delete removed the handle from the table, so the second fails, and every later call
  // below must treat the same value as unknown.
  EXPECT_FALSE(DeleteObject(pen));
  EXPECT_EQ(SelectObject(surface.dc(), pen), 0);
  LOGPEN log;
  EXPECT_EQ(GetObject(pen, sizeof log, &log), 0);
  EXPECT_FALSE(IsGdiObject(pen));
  // A DC is not an object to select, and a deleted DC is no DC.
  EXPECT_EQ(SelectObject(surface.dc(), surface.dc()), 0);
  const HDC gone = CreateCompatibleDC(0);
  ASSERT_TRUE(DeleteDC(gone));
  EXPECT_EQ(SetTextColor(gone, kRed), 0u);
  EXPECT_FALSE(Rectangle(gone, 0, 0, 2, 2));
  // A dead DC gives the all-ones failure value rather than a colour, so it cannot be mistaken for
  // black or white.
  EXPECT_EQ(GetPixel(gone, 0, 0), 0xFFFFFFFFu);
}

TEST(GdiObjects, SelectedObjectsAndStockObjectsSurviveDeleteObject) {
  MemoryDc surface(4, 4);
  const HBRUSH brush = CreateSolidBrush(kBlue);
  const HGDIOBJ old = SelectObject(surface.dc(), brush);
  // The brush is selected into the DC, so deleting it is refused and the handle stays valid.
  EXPECT_FALSE(DeleteObject(brush));
  // A saved state still holds it after another brush is selected.
  SaveDC(surface.dc());
  SelectObject(surface.dc(), old);
  EXPECT_FALSE(DeleteObject(brush));
  // Restoring the saved level makes the blue brush current again, so it must be deselected once
  // more before the final delete can succeed.
  RestoreDC(surface.dc(), -1);
  EXPECT_EQ(GetCurrentObject(surface.dc(), OBJ_BRUSH), brush);
  SelectObject(surface.dc(), old);
  EXPECT_TRUE(DeleteObject(brush));

  const HGDIOBJ black = GetStockObject(BLACK_BRUSH);
  // Deleting a stock object reports success yet leaves it alive, and GetStockObject hands back the
  // same handle.
  EXPECT_TRUE(DeleteObject(black));
  EXPECT_TRUE(IsGdiObject(black));
  EXPECT_EQ(GetStockObject(BLACK_BRUSH), black);
  EXPECT_EQ(GetStockObject(9), 0);  // no stock object has that index
}

TEST(GdiObjects, ABitmapLivesInOneMemoryDcAtATime) {
  MemoryDc first(4, 4);
  const HDC second = CreateCompatibleDC(0);
  // The bitmap is already selected into the first DC, so selecting it into the second fails with
  // 0.
  EXPECT_EQ(SelectObject(second, first.bitmap()), 0);
  BITMAP info;
  ASSERT_EQ(GetObject(first.bitmap(), sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 4);
  EXPECT_EQ(info.bmBitsPixel, 32);
  // 4 pixels at 32 bits each make 16 bytes per row.
  EXPECT_EQ(info.bmWidthBytes, 16);
  DeleteDC(second);
}

TEST(GdiObjects, RestoreDcBringsBackAttributesAndCountsLevels) {
  MemoryDc surface(4, 4);
  const HDC dc = surface.dc();
  SetTextColor(dc, kRed);
  EXPECT_EQ(SaveDC(dc), 1);
  SetTextColor(dc, kBlue);
  SetBkMode(dc, TRANSPARENT);
  EXPECT_EQ(SaveDC(dc), 2);
  SetTextColor(dc, kYellow);
  // Restoring to level 1 returns to the state before the first SaveDC: red text and the default
  // opaque mode. It also drops both saved levels.
  ASSERT_TRUE(RestoreDC(dc, 1));
  EXPECT_EQ(GetTextColor(dc), kRed);
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_FALSE(RestoreDC(dc, -1));  // nothing saved any more
}

// The system colours come from the desktop's palette; WIN.INI's [colors]
// overrides them by their classic names (a malformed entry is ignored).
TEST(GdiObjects, SystemColoursComeFromTheDesktopAndWinIni) {
  EnsureGuiApplication();
  const DosTempDir dir;
  // Only Window parses. Hilight has a component above 255 and AppWorkspace has only two numbers,
  // so both fall back to the palette, as the Highlight and Dark checks show.
  dir.Write("win.ini", "[colors]\r\nWindow=1 2 3\r\nHilight=300 0 0\r\nAppWorkspace=10 20\r\n");
  SetWinIniPath(dir / "win.ini");
  LoadDesktopColors();
  const QPalette palette = QGuiApplication::palette();
  auto from = [&palette](QPalette::ColorRole role) {
    const QColor c = palette.color(QPalette::Active, role);
    return RGB(c.red(), c.green(), c.blue());
  };
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(1, 2, 3));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), from(QPalette::Highlight));
  EXPECT_EQ(GetSysColor(COLOR_APPWORKSPACE), from(QPalette::Dark));
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), from(QPalette::Text));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), from(QPalette::Button));
  EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), from(QPalette::Highlight));
  // An empty path drops the WIN.INI overrides, so Window goes back to the palette's Base colour.
  SetWinIniPath("");
  LoadDesktopColors();
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), from(QPalette::Base));
}

TEST(GdiObjects, SystemColourBrushesFollowSetSysColors) {
  EnsureGuiApplication();
  // COLOR_COUNT is one past the last valid index, and an out-of-range index reads as 0.
  EXPECT_EQ(GetSysColor(COLOR_COUNT), 0u);
  const HBRUSH brush = GetSysColorBrush(COLOR_BTNFACE);
  const int indices[] = {COLOR_BTNFACE, 99};
  const COLORREF colors[] = {RGB(1, 2, 3), kRed};
  const COLORREF saved = GetSysColor(COLOR_BTNFACE);
  // Index 99 is passed along with the valid entry; only the COLOR_BTNFACE change is checked.
  SetSysColors(2, indices, colors);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(1, 2, 3));
  MemoryDc surface(2, 2);
  RECT all{0, 0, 2, 2};
  // The brush was fetched before SetSysColors, yet it paints the new colour, so a system colour
  // brush follows its index rather than a fixed colour.
  FillRect(surface.dc(), &all, brush);
  EXPECT_EQ(surface.At(1, 1), RGB(1, 2, 3));
  // Passes whether the delete is refused or the brush survives it; either way the shared brush
  // stays usable.
  EXPECT_FALSE(DeleteObject(brush) && !IsGdiObject(brush));
  // Puts the original button face colour back so later tests see the palette value.
  SetSysColors(1, indices, &saved);
}
