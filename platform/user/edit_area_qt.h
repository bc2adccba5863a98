// What the edit control's messages need of the widget that holds the text
// (Qt side; platform .cpp files only). The "EDIT" class's widget keeps its
// text in a Qt document; a Log's text area keeps it in a text store of its
// own and lays out only the lines in view. Both answer the same messages
// through EditWndProc.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/user/controls.h"
#include "platform/win_types.h"

class QString;
class QWidget;

class EditArea {
 public:
  virtual ~EditArea() = default;

  virtual QWidget* widget() = 0;
  virtual HWND hwnd() const = 0;

  // The whole text as bytes, and its length in bytes.
  virtual std::string Text() const = 0;
  // Copies the first `room` bytes of the text (at most) to `out` and returns
  // how many it copied.
  virtual std::size_t CopyText(char* out, std::size_t room) const = 0;
  virtual std::size_t Length() const = 0;
  // Replaces the whole text (not limited); the caret goes to the start and
  // the undo history is dropped.
  virtual void SetText(std::string_view bytes) = 0;

  virtual int LineCount() const = 0;
  // Offset of the first character of a line (npos past the last line).
  virtual std::size_t LineIndex(int line) const = 0;
  // Characters of a line without its line end.
  virtual std::size_t LineLength(int line) const = 0;
  virtual std::string LineText(int line) const = 0;
  // The line holding an offset (offsets past the end belong to the last line).
  virtual int LineFromOffset(std::size_t offset) const = 0;

  // The selection, start before end, in bytes.
  virtual void Selection(std::size_t* start, std::size_t* end) const = 0;
  // The caret's offset (the moving end of the selection).
  virtual std::size_t Caret() const = 0;
  // Selects from `anchor` to `caret` (clamped to the text; an offset inside a
  // line end moves to the line's end) and scrolls the caret into view.
  virtual void Select(std::size_t anchor, std::size_t caret) = 0;
  // Replaces the selection with as much of `bytes` as the limit lets in
  // (a CR LF pair is never split); returns the number of bytes inserted.
  // `truncated` tells whether some were left out.
  virtual std::size_t ReplaceSelection(std::string_view bytes, bool* truncated) = 0;

  virtual bool IsReadOnly() const = 0;
  virtual void SetReadOnly(bool on) = 0;
  virtual bool IsModified() const = 0;
  virtual void SetModified(bool on) = 0;
  virtual bool CanUndo() const = 0;
  virtual void Undo() = 0;
  virtual void EmptyUndo() = 0;

  virtual void Cut() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;

  virtual int FirstVisibleLine() const = 0;
  // Scrolls by whole lines down and average characters right.
  virtual void ScrollBy(int lines, int chars) = 0;
  // One repeating tab stop every `units` dialog units (a quarter of the
  // average character width).
  virtual void SetTabUnits(int units) = 0;

  // As much of `bytes` as the limit lets replace the selection (a CR LF
  // pair is never split); `truncated` (may be nullptr) tells whether some
  // were left out.
  std::string_view FittingText(std::string_view bytes, bool* truncated) const;

  DWORD limit() const { return limit_; }
  void set_limit(DWORD limit) { limit_ = limit; }
  // Notifications start once the control is created.
  bool notifying() const { return notifying_; }
  void set_notifying(bool on) { notifying_ = on; }

 private:
  DWORD limit_ = kEditDefaultLimit;
  bool notifying_ = false;
};

// The edit area of a window, or nullptr.
EditArea* EditAreaOf(HWND hwnd);

// The bytes that pasting clipboard text inserts: every line end becomes CR LF.
std::string PastedEditBytes(const QString& text);
