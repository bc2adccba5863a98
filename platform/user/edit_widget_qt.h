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

#include "platform/user/edit_area_qt.h"
#include "platform/win_types.h"

class EditWidget : public QPlainTextEdit, public EditArea {
 public:
  EditWidget(HWND hwnd, QWidget* parent);

  QWidget* widget() override { return this; }
  HWND hwnd() const override { return hwnd_; }

  std::string Text() const override;
  std::size_t CopyText(char* out, std::size_t room) const override;
  std::size_t Length() const override;
  void SetText(std::string_view bytes) override;

  int LineCount() const override;
  std::size_t LineIndex(int line) const override;
  std::size_t LineLength(int line) const override;
  std::string LineText(int line) const override;
  int LineFromOffset(std::size_t offset) const override;

  void Selection(std::size_t* start, std::size_t* end) const override;
  std::size_t Caret() const override;
  void Select(std::size_t anchor, std::size_t caret) override;
  std::size_t ReplaceSelection(std::string_view bytes, bool* truncated) override;

  bool IsReadOnly() const override { return isReadOnly(); }
  void SetReadOnly(bool on) override { setReadOnly(on); }
  bool IsModified() const override;
  void SetModified(bool on) override;
  bool CanUndo() const override;
  void Undo() override { undo(); }
  void EmptyUndo() override;

  void Cut() override { cut(); }
  void Copy() override { copy(); }
  void Paste() override { paste(); }

  int FirstVisibleLine() const override;
  void ScrollBy(int lines, int chars) override;
  void SetTabUnits(int units) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  int QtPosition(std::size_t offset) const;
  std::size_t OffsetOf(int position) const;

  HWND hwnd_;
};

// Makes the widget of an "EDIT" window (the class's widget factory).
QWidget* MakeEditWidget(HWND hwnd, QWidget* parent);

// The document form of bytes and back (see above).
QString EditDocumentText(std::string_view bytes);
std::string EditBytesOf(const QString& text);
