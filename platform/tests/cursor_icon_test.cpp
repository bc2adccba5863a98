// Predefined cursors on windows of a class, and predefined icons.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/gdi/gdi_types.h"
#include "platform/tests/gdi_test_support.h"
#include "platform/tests/window_test_support.h"
#include "platform/user/cursor.h"
#include "platform/user/system_icon.h"
#include "platform/user/window_qt.h"

namespace {

// Each predefined id must give a nonzero handle, the same handle when loaded again, and one not
// given to any earlier id, checked by counting it among the handles seen so far.
TEST(Cursor, PredefinedCursorsHaveStableDistinctHandles) {
  const UINT ids[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE,
                      IDC_ICON, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS};
  std::vector<HCURSOR> seen;
  for (UINT id : ids) {
    const HCURSOR cursor = LoadCursor(0, id);
    EXPECT_NE(cursor, 0) << id;
    EXPECT_EQ(LoadCursor(0, id), cursor) << id;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), cursor), 0) << id;
    seen.push_back(cursor);
  }
  EXPECT_EQ(LoadCursor(0, 32517), 0);  // no such cursor
  EXPECT_EQ(LoadCursor(7, IDC_ARROW), 0);  // applications have no cursor resources
}

// Adds nothing to WindowTest; it only groups the cursor tests that need windows.
class ClassCursorTest : public WindowTest {};

// Registers one class per row with a predefined cursor and checks that a top-level window of that
// class gets the matching Qt shape set on its own widget.
TEST_F(ClassCursorTest, WindowsShowTheirClassCursor) {
  struct Case {
    const char* cls;
    UINT cursor;  // 0: the class has none
    Qt::CursorShape shape;
  };
  const Case cases[] = {
      {"CursorBeam", IDC_IBEAM, Qt::IBeamCursor},
      {"CursorCross", IDC_CROSS, Qt::CrossCursor},
      {"CursorArrow", IDC_ARROW, Qt::ArrowCursor},
  };
  for (const Case& c : cases) {
    WNDCLASS wc;
    wc.lpfnWndProc = RecordingProc;
    wc.hCursor = LoadCursor(0, c.cursor);
    wc.lpszClassName = c.cls;
    RegisterClass(&wc);
    const HWND top = Top("cursor", WS_OVERLAPPEDWINDOW, 10, 10, 100, 80, c.cls);
    QWidget* widget = WidgetOfWindow(top);
    ASSERT_NE(widget, nullptr) << c.cls;
    // WA_SetCursor is Qt's mark that a cursor was set on the widget itself rather than inherited.
    EXPECT_TRUE(widget->testAttribute(Qt::WA_SetCursor)) << c.cls;
    EXPECT_EQ(widget->cursor().shape(), c.shape) << c.cls;
  }
}

TEST_F(ClassCursorTest, AClassWithoutACursorLeavesTheWidgetsOwn) {
  const HWND top = Top();
  // Top() without a class name uses a class with no cursor, so the widget must not be marked as
  // having one of its own.
  EXPECT_FALSE(WidgetOfWindow(top)->testAttribute(Qt::WA_SetCursor));
}

// The cursor set for the whole application, and the one before it back.
TEST_F(ClassCursorTest, SetCursorShowsOneShapeEverywhereUntilSetBack) {
  const HCURSOR wait = LoadCursor(0, IDC_WAIT);
  const HCURSOR arrow = LoadCursor(0, IDC_ARROW);
  // SetCursor returns the cursor it replaces, 0 the first time, and shows the new one as Qt's
  // application override cursor.
  EXPECT_EQ(SetCursor(wait), 0);
  ASSERT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  EXPECT_EQ(SetCursor(arrow), wait);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
  EXPECT_EQ(SetCursor(wait), arrow);
  EXPECT_EQ(GetCursor(), wait);
  // Three cursors were set, yet one SetCursor(0) leaves no override cursor at all, so each call
  // replaces the override instead of stacking it the way Qt's setOverrideCursor does.
  EXPECT_EQ(SetCursor(0), wait);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(GetCursor(), 0);
}

// A window's own cursor follows what lies under the mouse; 0 gives the
// class cursor back.
TEST_F(ClassCursorTest, AWindowCursorStandsInForTheClassCursorUntilTakenBack) {
  WNDCLASS wc;
  wc.lpfnWndProc = RecordingProc;
  wc.hCursor = LoadCursor(0, IDC_IBEAM);
  wc.lpszClassName = "CursorOwn";
  RegisterClass(&wc);
  const HWND top = Top("cursor", WS_OVERLAPPEDWINDOW, 10, 10, 100, 80, "CursorOwn");
  QWidget* widget = WidgetOfWindow(top);
  ASSERT_NE(widget, nullptr);
  // A window cursor takes the place of the class I-beam on the widget and is what WindowCursor
  // reports.
  SetWindowCursor(top, LoadCursor(0, IDC_SIZEWE));
  EXPECT_EQ(widget->cursor().shape(), Qt::SizeHorCursor);
  EXPECT_EQ(WindowCursor(top), LoadCursor(0, IDC_SIZEWE));
  // Setting 0 clears the window cursor and puts the class cursor back on the widget.
  SetWindowCursor(top, 0);
  EXPECT_EQ(widget->cursor().shape(), Qt::IBeamCursor);
  EXPECT_EQ(WindowCursor(top), 0);
  // A window whose class has no cursor gets the widget's own back.
  const HWND plain = Top();
  SetWindowCursor(plain, LoadCursor(0, IDC_SIZENS));
  EXPECT_EQ(WidgetOfWindow(plain)->cursor().shape(), Qt::SizeVerCursor);
  SetWindowCursor(plain, 0);
  EXPECT_EQ(WindowCursor(plain), 0);
  // With no class cursor to return to, the widget falls back to Qt's default arrow.
  EXPECT_EQ(WidgetOfWindow(plain)->cursor().shape(), Qt::ArrowCursor);
}

// Each MB_ICON style, combined with button bits that must be ignored, has to map to the stock icon
// LoadIcon gives for the matching IDI id.
TEST(SystemIcon, MessageBoxIconsAreStockIconsThatDraw) {
  EnsureGuiApplication();
  struct Case {
    UINT style;
    UINT id;
  };
  const Case cases[] = {{MB_ICONHAND, IDI_HAND},
                        {MB_ICONQUESTION, IDI_QUESTION},
                        {MB_ICONEXCLAMATION, IDI_EXCLAMATION},
                        {MB_ICONASTERISK, IDI_ASTERISK}};
  for (const Case& c : cases) {
    const HICON icon = MessageBoxIcon(c.style | MB_YESNO);
    ASSERT_NE(icon, 0) << c.id;
    EXPECT_EQ(LoadIcon(0, c.id), icon) << c.id;
    // DestroyIcon refuses a stock icon, so the handle stays valid for the drawing below.
    EXPECT_FALSE(DestroyIcon(icon)) << "stock icons stay: " << c.id;

    // Drawn on white, the icon leaves its corners alone (transparent) and
    // changes some pixels inside.
    MemoryDc canvas(40, 40);
    ASSERT_TRUE(DrawIcon(canvas.dc(), 4, 4, icon)) << c.id;
    EXPECT_EQ(canvas.At(4, 4), RGB(255, 255, 255)) << c.id;
    int changed = 0;
    // Counts non-white pixels in the 32-by-32 square starting at the draw origin.
    for (int y = 4; y < 36; ++y)
      for (int x = 4; x < 36; ++x) changed += canvas.At(x, y) != RGB(255, 255, 255);
    EXPECT_GT(changed, 50) << c.id;
    // Row 38 lies below that square, so an all-white row shows the drawing stayed inside it.
    for (int x = 0; x < 40; ++x) EXPECT_EQ(canvas.At(x, 38), RGB(255, 255, 255)) << c.id;
  }
  // MB_OK carries no icon bits, so no icon comes back.
  EXPECT_EQ(MessageBoxIcon(MB_OK), 0);
  EXPECT_EQ(LoadIcon(0, 40000), 0);
}

}  // namespace
