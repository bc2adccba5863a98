// The widget of an edit control (Qt side; platform .cpp files only).
//
// The text lives in the widget's document, encoded so that every byte
// survives: a CR LF pair is a block break, any other byte is its Windows-1252
// character, and a CR or LF that is not part of a pair is kept as a private
// character of its own. A block of the document is therefore exactly one line
// of the control, and a byte offset o on line n is document position o - n.
//
// Typed characters are not inserted by Qt: they arrive as WM_CHAR through the
// queue and are inserted by the control (with its text limit). Navigation and
// deletion keys, mouse selection and the clipboard shortcuts are Qt's, and
// reach the widget only when their message is dispatched to the control.
#pragma once

#include <QPlainTextEdit>
#include <string>
#include <string_view>

#include "platform/win_types.h"

class EditWidget : public QPlainTextEdit {
 public:
  EditWidget(HWND hwnd, QWidget* parent);

  HWND hwnd() const { return hwnd_; }

  // The whole text as bytes, and its length in bytes.
  std::string Text() const;
  std::size_t Length() const;
  // Replaces the whole text (not limited); the caret goes to the start and
  // the undo history is dropped.
  void SetText(std::string_view bytes);

  int LineCount() const;
  // Offset of the first character of a line (npos past the last line).
  std::size_t LineIndex(int line) const;
  // Characters of a line without its line end.
  std::size_t LineLength(int line) const;
  std::string LineText(int line) const;
  // The line holding an offset (offsets past the end belong to the last line).
  int LineFromOffset(std::size_t offset) const;

  // The selection, start before end, in bytes.
  void Selection(std::size_t* start, std::size_t* end) const;
  // The caret's offset (the moving end of the selection).
  std::size_t Caret() const;
  // Selects from `anchor` to `caret` (clamped to the text; an offset inside a
  // line end moves to the line's end) and scrolls the caret into view.
  void Select(std::size_t anchor, std::size_t caret);
  // Replaces the selection with as much of `bytes` as the limit lets in
  // (a CR LF pair is never split); returns the number of bytes inserted.
  // `truncated` tells whether some were left out.
  std::size_t ReplaceSelection(std::string_view bytes, bool* truncated);

  DWORD limit() const { return limit_; }
  void set_limit(DWORD limit) { limit_ = limit; }
  // Notifications start once the control is created.
  void set_notifying(bool on) { notifying_ = on; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int QtPosition(std::size_t offset) const;
  std::size_t OffsetOf(int position) const;

  HWND hwnd_;
  DWORD limit_;
  bool notifying_ = false;
};

// The edit widget of a window, or nullptr.
EditWidget* EditWidgetOf(HWND hwnd);
// Makes the widget of an "EDIT" window (the class's widget factory).
QWidget* MakeEditWidget(HWND hwnd, QWidget* parent);

// The document form of bytes and back (see above).
QString EditDocumentText(std::string_view bytes);
std::string EditBytesOf(const QString& text);
