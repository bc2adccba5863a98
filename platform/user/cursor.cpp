/*
 * Maps the predefined cursor ids to Qt cursor shapes through a fixed table, where a handle is an
 * index into that table plus one, so 0 always means no cursor. SetCursor keeps one
 * application-wide override in g_shown and removes its previous override before pushing the next,
 * so it holds at most one entry of its own on Qt's override stack. SetWindowCursor gives a
 * window's widget its own shape and remembers it in g_window_cursors. Clearing that shape brings
 * back the class cursor, and WindowCursor drops the entries of windows that no longer exist.
 */
#include "platform/user/cursor.h"

#include <QApplication>
#include <array>
#include <map>

#include "platform/user/cursor_qt.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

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

// The handle SetCursor last pushed onto Qt's override stack; 0 while none of its overrides is
// active.
HCURSOR g_shown = 0;
// The windows SetWindowCursor has given a cursor of their own.
std::map<HWND, HCURSOR> g_window_cursors;

}  // namespace

// A nonzero instance gives 0. For example, IDC_SIZE (32640) sits at index 5 of the table, so it
// always gives handle 6.
HCURSOR LoadCursor(HINSTANCE instance, UINT id) {
  if (instance != 0) return 0;
  for (std::size_t i = 0; i < kCursors.size(); ++i)
    if (kCursors[i].id == id) return static_cast<HCURSOR>(i + 1);
  return 0;
}

void ApplyClassCursor(QWidget* widget, HCURSOR cursor) {
  // A handle of 0, or one past the table, leaves the widget's current shape untouched.
  if (!widget || cursor == 0 || cursor > kCursors.size()) return;
  widget->setCursor(kCursors[cursor - 1].shape);
}

HCURSOR SetCursor(HCURSOR cursor) {
  // An unknown handle is treated as 0, so it removes the override.
  if (cursor > kCursors.size()) cursor = 0;
  const HCURSOR before = g_shown;
  // Returning before touching Qt keeps each setOverrideCursor paired with one
  // restoreOverrideCursor.
  if (cursor == before) return before;
  if (before != 0) QApplication::restoreOverrideCursor();
  if (cursor != 0) QApplication::setOverrideCursor(QCursor(kCursors[cursor - 1].shape));
  g_shown = cursor;
  return before;
}

HCURSOR GetCursor() { return g_shown; }

void SetWindowCursor(HWND hwnd, HCURSOR cursor) {
  QWidget* widget = WidgetOfWindow(hwnd);
  if (!widget) return;
  // Clearing the window's shape falls back to the cursor its class registered, read from the class
  // word.
  if (cursor == 0 || cursor > kCursors.size()) {
    g_window_cursors.erase(hwnd);
    widget->unsetCursor();
    ApplyClassCursor(widget, static_cast<HCURSOR>(GetClassWord(hwnd, GCW_HCURSOR)));
    return;
  }
  g_window_cursors[hwnd] = cursor;
  widget->setCursor(kCursors[cursor - 1].shape);
}

HCURSOR WindowCursor(HWND hwnd) {
  // A destroyed window's entry is dropped here, so a handle that is later reused does not inherit
  // the old shape.
  if (!IsWindow(hwnd)) {
    g_window_cursors.erase(hwnd);
    return 0;
  }
  const auto found = g_window_cursors.find(hwnd);
  return found == g_window_cursors.end() ? 0 : found->second;
}
