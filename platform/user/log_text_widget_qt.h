// The widget of a Log's text area (Qt side; platform .cpp files only).
//
// A Log may hold millions of lines that nobody looks at, so its text lives
// in a TextStore rather than a Qt document: appending costs the length of the
// text appended, and only the lines in view are measured and drawn, when
// they are drawn. A hidden (or headless) Log lays out nothing at all.
//
// It answers the edit control's messages (EditWndProc) like the "EDIT" class:
// typed characters arrive as WM_CHAR; the widget itself handles the caret
// and selection keys, deletion, the clipboard and undo keys and the mouse.
// Undo takes back the last change (and a second undo restores it).
#pragma once

#include <QAbstractScrollArea>
#include <string>
#include <string_view>

#include "platform/user/edit_area_qt.h"
#include "platform/user/text_store.h"
#include "platform/win_types.h"

class QTextOption;

class LogTextWidget : public QAbstractScrollArea, public EditArea {
 public:
  LogTextWidget(HWND hwnd, QWidget* parent);

  QWidget* widget() override { return this; }
  HWND hwnd() const override { return hwnd_; }

  std::string Text() const override { return store_.bytes(); }
  std::size_t CopyText(char* out, std::size_t room) const override {
    return store_.bytes().copy(out, room);
  }
  std::size_t Length() const override { return store_.size(); }
  void SetText(std::string_view bytes) override;

  int LineCount() const override { return static_cast<int>(store_.LineCount()); }
  std::size_t LineIndex(int line) const override;
  std::size_t LineLength(int line) const override;
  std::string LineText(int line) const override;
  int LineFromOffset(std::size_t offset) const override;

  void Selection(std::size_t* start, std::size_t* end) const override;
  std::size_t Caret() const override { return caret_; }
  void Select(std::size_t anchor, std::size_t caret) override;
  std::size_t ReplaceSelection(std::string_view bytes, bool* truncated) override;

  bool IsReadOnly() const override { return read_only_; }
  void SetReadOnly(bool on) override { read_only_ = on; }
  bool IsModified() const override { return modified_; }
  void SetModified(bool on) override { modified_ = on; }
  bool CanUndo() const override { return undo_.valid; }
  void Undo() override;
  void EmptyUndo() override { undo_ = {}; }

  void Cut() override;
  void Copy() override;
  void Paste() override;

  int FirstVisibleLine() const override { return top_; }
  void ScrollBy(int lines, int chars) override;
  void SetTabUnits(int units) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // The last change, enough to take it back: `removed` was replaced by
  // `inserted` bytes at `at`.
  struct UndoStep {
    bool valid = false;
    std::size_t at = 0;
    std::string removed;
    std::size_t inserted = 0;
  };

  void Change(std::size_t from, std::size_t to, std::string_view text);
  void SetCaret(std::size_t offset, bool extend);
  void MoveByLines(int lines, bool extend);

  int LineHeight() const;
  int VisibleLines() const;
  QTextOption TextOption() const;
  // The x of an offset within its line, from the start of the line's text.
  qreal Advance(std::size_t line, std::size_t offset) const;
  std::size_t OffsetAt(const QPoint& point) const;
  void EnsureCaretVisible();
  void SyncScrollBars();

  HWND hwnd_;
  TextStore store_;
  std::size_t anchor_ = 0;
  std::size_t caret_ = 0;
  int top_ = 0;    // first line in view
  int left_ = 0;   // pixels scrolled to the right
  qreal tab_ = 0;  // tab stop distance in pixels
  mutable int line_height_ = 0;  // 0: not measured for the current font
  std::size_t longest_ = 0;  // bytes of the longest line seen (the width estimate)
  bool read_only_ = false;
  bool modified_ = false;
  bool syncing_ = false;  // the scroll bars are being set from top_ and left_
  UndoStep undo_;
};

// Makes the widget of a Log text area window (the class's widget factory).
QWidget* MakeLogTextWidget(HWND hwnd, QWidget* parent);
