#include "platform/user/cursor.h"

#include <QApplication>
#include <array>

#include "platform/user/cursor_qt.h"

namespace {

struct PredefinedCursor {
  UINT id;
  Qt::CursorShape shape;
};

// A cursor's handle is its place in this table plus one.
constexpr std::array<PredefinedCursor, 11> kCursors{{
    {IDC_ARROW, Qt::ArrowCursor},
    {IDC_IBEAM, Qt::IBeamCursor},
    {IDC_WAIT, Qt::WaitCursor},
    {IDC_CROSS, Qt::CrossCursor},
    {IDC_UPARROW, Qt::UpArrowCursor},
    {IDC_SIZE, Qt::SizeAllCursor},
    {IDC_ICON, Qt::ArrowCursor},
    {IDC_SIZENWSE, Qt::SizeFDiagCursor},
    {IDC_SIZENESW, Qt::SizeBDiagCursor},
    {IDC_SIZEWE, Qt::SizeHorCursor},
    {IDC_SIZENS, Qt::SizeVerCursor},
}};

HCURSOR g_shown = 0;

}  // namespace

HCURSOR LoadCursor(HINSTANCE instance, UINT id) {
  if (instance != 0) return 0;
  for (std::size_t i = 0; i < kCursors.size(); ++i)
    if (kCursors[i].id == id) return static_cast<HCURSOR>(i + 1);
  return 0;
}

void ApplyClassCursor(QWidget* widget, HCURSOR cursor) {
  if (!widget || cursor == 0 || cursor > kCursors.size()) return;
  widget->setCursor(kCursors[cursor - 1].shape);
}

HCURSOR SetCursor(HCURSOR cursor) {
  if (cursor > kCursors.size()) cursor = 0;
  const HCURSOR before = g_shown;
  if (cursor == before) return before;
  if (before != 0) QApplication::restoreOverrideCursor();
  if (cursor != 0) QApplication::setOverrideCursor(QCursor(kCursors[cursor - 1].shape));
  g_shown = cursor;
  return before;
}

HCURSOR GetCursor() { return g_shown; }
