// The edit control's widget: its text in bytes over a Qt document.
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <cstring>

#include "platform/host/codepage_1252.h"
#include "platform/user/controls.h"
#include "platform/user/edit_widget_qt.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

// Private characters that stand for a lone CR and a lone LF.
constexpr char16_t kLoneCr = 0xE00D;
constexpr char16_t kLoneLf = 0xE00A;

}  // namespace

// Each byte becomes one character, except that a CR LF pair becomes one '\n', a block break once
// it is set into the document. A lone CR or LF gets its private character, so it does not break a
// block. Example: "a\rb\r\n" becomes 'a', kLoneCr, 'b', '\n'.
QString EditDocumentText(std::string_view bytes) {
  QString out;
  out.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      out += QChar(u'\n');
      ++i;
    } else if (b == '\r') {
      out += QChar(kLoneCr);
    } else if (b == '\n') {
      out += QChar(kLoneLf);
    } else {
      out += QChar(CharFrom1252(b));
    }
  }
  return out;
}

// Reverses EditDocumentText: a '\n' or a paragraph separator becomes CR LF, each private character
// becomes its lone byte, and any other character becomes its Windows-1252 byte.
std::string EditBytesOf(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u == u'\n' || u == QChar::ParagraphSeparator) {
      out += "\r\n";
    } else if (u == kLoneCr) {
      out += '\r';
    } else if (u == kLoneLf) {
      out += '\n';
    } else {
      out += static_cast<char>(CharTo1252(u));
    }
  }
  return out;
}

EditWidget::EditWidget(HWND hwnd, QWidget* parent)
    : QPlainTextEdit(parent), hwnd_(hwnd) {
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  const bool multi = (style & ES_MULTILINE) != 0;
  // Lines are never wrapped, so a block is one visual line. Scroll bars appear only in a multiline
  // control with the matching style bit, and in a single-line control Tab moves the focus.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setReadOnly((style & ES_READONLY) != 0);
  setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
  setVerticalScrollBarPolicy(multi && (style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                           : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(multi && (style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(!multi);
  setFocusPolicy(Qt::ClickFocus);
  // Every change of the document, typed or set, reaches the parent as EN_CHANGE while notifying is
  // on.
  connect(document(), &QTextDocument::contentsChanged, this, [this] {
    if (notifying()) NotifyParentCommand(hwnd_, EN_CHANGE);
  });
}

std::size_t EditWidget::Length() const {
  const QTextDocument* doc = document();
  // characterCount counts each block break once plus one final separator, and the second term adds
  // the other byte of each CR LF. Example: "ab\r\ncd" is the document "ab\ncd", 6 characters with
  // the final one, and 2 blocks: 6 - 1 + 2 - 1 = 6 bytes.
  return static_cast<std::size_t>(doc->characterCount() - 1 + doc->blockCount() - 1);
}

std::string EditWidget::Text() const {
  std::string out;
  out.reserve(Length());
  for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
    // Blocks hold no separator of their own, so the CR LF goes between them.
    if (b != document()->begin()) out += "\r\n";
    out += EditBytesOf(b.text());
  }
  return out;
}

std::size_t EditWidget::CopyText(char* out, std::size_t room) const {
  const std::string text = Text();
  const std::size_t n = std::min(text.size(), room);
  std::memcpy(out, text.data(), n);
  return n;
}

void EditWidget::SetText(std::string_view bytes) {
  // Undo is off while the text is set, so the new text leaves no undo step; the document then
  // starts unmodified.
  document()->setUndoRedoEnabled(false);
  setPlainText(EditDocumentText(bytes));
  document()->setUndoRedoEnabled(true);
  document()->setModified(false);
}

int EditWidget::LineCount() const { return document()->blockCount(); }

std::size_t EditWidget::LineIndex(int line) const {
  if (line < 0 || line >= LineCount()) return std::string::npos;
  return static_cast<std::size_t>(document()->findBlockByNumber(line).position() + line);
}

std::size_t EditWidget::LineLength(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  // A block's length includes its separator, which is not part of the line.
  return static_cast<std::size_t>(document()->findBlockByNumber(line).length() - 1);
}

std::string EditWidget::LineText(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return EditBytesOf(document()->findBlockByNumber(line).text());
}

int EditWidget::LineFromOffset(std::size_t offset) const {
  // The last line whose first offset is at or before `offset`.
  int low = 0, high = LineCount() - 1;
  while (low < high) {
    // Taking the upper middle keeps the loop moving when low and high differ by one. An offset
    // between a CR and its LF still maps to the line that the pair ends.
    const int mid = (low + high + 1) / 2;
    if (LineIndex(mid) <= offset) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  return low;
}

int EditWidget::QtPosition(std::size_t offset) const {
  offset = std::min(offset, Length());
  const int line = LineFromOffset(offset);
  // Clamping within the line maps an offset between a CR and its LF to the end of the line before
  // the break: offset 3 of "ab\r\ncd" gives position 2.
  const std::size_t within = std::min(offset - LineIndex(line), LineLength(line));
  return document()->findBlockByNumber(line).position() + static_cast<int>(within);
}

std::size_t EditWidget::OffsetOf(int position) const {
  // Adding the block number undoes the arithmetic of LineIndex.
  return static_cast<std::size_t>(position + document()->findBlock(position).blockNumber());
}

void EditWidget::Selection(std::size_t* start, std::size_t* end) const {
  const QTextCursor c = textCursor();
  if (start) *start = OffsetOf(c.selectionStart());
  if (end) *end = OffsetOf(c.selectionEnd());
}

std::size_t EditWidget::Caret() const { return OffsetOf(textCursor().position()); }

void EditWidget::Select(std::size_t anchor, std::size_t caret) {
  QTextCursor c = textCursor();
  c.setPosition(QtPosition(anchor));
  // The anchor is set first and the caret is then moved with KeepAnchor, so the selection may run
  // backwards.
  c.setPosition(QtPosition(caret), QTextCursor::KeepAnchor);
  setTextCursor(c);
  ensureCursorVisible();
}

std::size_t EditWidget::ReplaceSelection(std::string_view bytes, bool* truncated) {
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  // FittingText applies the text limit before anything changes. The bytes are copied because the
  // line-end merging below may add to them.
  std::string text(FittingText(bytes, truncated));
  const std::size_t inserted = text.size();
  // With nothing to insert and nothing selected there is no change, and so no EN_CHANGE.
  if (inserted == 0 && start == end) return 0;

  // A lone CR before the selection and an LF starting the new text (or the
  // other way round at the end) become one line end: take the neighbour
  // into the replaced range so that the pair is encoded as a block break.
  QTextCursor c = textCursor();
  int from = c.selectionStart(), to = c.selectionEnd();
  const QTextDocument* doc = document();
  if (!text.empty() && text.front() == '\n' && from > 0 && doc->characterAt(from - 1) == QChar(kLoneCr)) {
    --from;
    text.insert(text.begin(), '\r');
  }
  if (!text.empty() && text.back() == '\r' && doc->characterAt(to) == QChar(kLoneLf)) {
    ++to;
    text += '\n';
  }
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  c.insertText(EditDocumentText(text));
  setTextCursor(c);
  ensureCursorVisible();
  // The count is of the bytes that fit, without any CR or LF borrowed from a neighbour.
  return inserted;
}

void EditWidget::keyPressEvent(QKeyEvent* event) {
  // Characters are inserted when their WM_CHAR arrives; Qt only moves,
  // selects, deletes and runs its clipboard and undo shortcuts.
  const bool command = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
  const int key = event->key();
  const bool typing = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                      (!event->text().isEmpty() && event->text().at(0) >= QChar(u' ') &&
                       event->text().at(0) != QChar(0x7F));
  // With Ctrl or Alt held even a printable key goes to Qt, so its shortcuts keep working.
  if (typing && !command) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// Qt's paste and drop arrive here, so they go through the text limit and the line-end handling of
// ReplaceSelection instead of Qt's own insertion.
void EditWidget::insertFromMimeData(const QMimeData* source) {
  if (!source || !source->hasText() || isReadOnly()) return;
  bool truncated = false;
  ReplaceSelection(PastedEditBytes(source->text()), &truncated);
  if (truncated) NotifyParentCommand(hwnd_, EN_MAXTEXT);
}

bool EditWidget::IsModified() const { return document()->isModified(); }

void EditWidget::SetModified(bool on) { document()->setModified(on); }

bool EditWidget::CanUndo() const { return document()->isUndoAvailable(); }

void EditWidget::EmptyUndo() { document()->clearUndoRedoStacks(); }

// Gives the line of the block at the top-left corner of the viewport.
int EditWidget::FirstVisibleLine() const { return cursorForPosition(QPoint(0, 0)).blockNumber(); }

void EditWidget::ScrollBy(int lines, int chars) {
  // The vertical bar of a QPlainTextEdit counts lines; the horizontal bar counts pixels, hence the
  // average character width.
  verticalScrollBar()->setValue(verticalScrollBar()->value() + lines);
  const int average = QFontMetrics(font()).averageCharWidth();
  horizontalScrollBar()->setValue(horizontalScrollBar()->value() + chars * average);
}

void EditWidget::SetTabUnits(int units) {
  const double average = QFontMetricsF(font()).averageCharWidth();
  // A dialog unit is a quarter of the average character width, so the default 32 gives eight
  // characters; the distance is at least one pixel.
  setTabStopDistance(std::max(1.0, units * average / 4.0));
}

std::string PastedEditBytes(const QString& clipboard) {
  // Any line end of the clipboard text becomes CR LF.
  QString text = clipboard;
  // Example: "a\rb\nc\r\n" becomes "a\nb\nc\n" here, then "a\r\nb\r\nc\r\n" in the loop below.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  std::string bytes;
  for (char b : Utf16To1252(text.toStdU16String())) {
    if (b == '\n') {
      bytes += "\r\n";
    } else {
      bytes += b;
    }
  }
  return bytes;
}

// Null when the window's widget is not an edit area.
EditArea* EditAreaOf(HWND hwnd) { return dynamic_cast<EditArea*>(WidgetOfWindow(hwnd)); }

QWidget* MakeEditWidget(HWND hwnd, QWidget* parent) { return new EditWidget(hwnd, parent); }
