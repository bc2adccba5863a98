// A Log's text area: a text store drawn a visible line at a time.
#include "platform/user/log_text_widget_qt.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>

#include "platform/user/controls.h"
#include "platform/user/edit_widget_qt.h"
#include "platform/user/window.h"

namespace {

// Space between the area's edges and the text, as in the "EDIT" class.
constexpr int kMargin = 4;
// Tab stops before the first EM_SETTABSTOPS: eight average characters.
constexpr int kDefaultTabUnits = 32;

}  // namespace

LogTextWidget::LogTextWidget(HWND hwnd, QWidget* parent) : QAbstractScrollArea(parent), hwnd_(hwnd) {
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // Read-only comes from the style alone, and every editing path in this widget checks read_only_.
  read_only_ = (style & ES_READONLY) != 0;
  setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
  setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::ClickFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  SetTabUnits(kDefaultTabUnits);
}

void LogTextWidget::SetText(std::string_view bytes) {
  // All state is reset before Change inserts the bytes, so the width estimate starts fresh. The
  // undo step and the modified flag that Change sets are cleared afterwards.
  store_ = TextStore();
  longest_ = 0;
  anchor_ = caret_ = 0;
  top_ = left_ = 0;
  Change(0, 0, bytes);
  undo_ = {};
  modified_ = false;
}

std::size_t LogTextWidget::LineIndex(int line) const {
  // A negative line gives npos here, and a length of 0 below; every other line is the store's.
  return line < 0 ? std::string::npos : store_.LineIndex(static_cast<std::size_t>(line));
}

std::size_t LogTextWidget::LineLength(int line) const {
  return line < 0 ? 0 : store_.LineLength(static_cast<std::size_t>(line));
}

std::string LogTextWidget::LineText(int line) const {
  return line < 0 ? std::string() : std::string(store_.LineText(static_cast<std::size_t>(line)));
}

int LogTextWidget::LineFromOffset(std::size_t offset) const {
  return static_cast<int>(store_.LineFromOffset(offset));
}

void LogTextWidget::Selection(std::size_t* start, std::size_t* end) const {
  // Anchor and caret are unordered, so the selection runs from whichever lies first to whichever
  // lies last.
  if (start) *start = std::min(anchor_, caret_);
  if (end) *end = std::max(anchor_, caret_);
}

void LogTextWidget::Select(std::size_t anchor, std::size_t caret) {
  // Both ends go through store_.Snap before they are kept.
  anchor_ = store_.Snap(anchor);
  caret_ = store_.Snap(caret);
  EnsureCaretVisible();
}

std::size_t LogTextWidget::ReplaceSelection(std::string_view bytes, bool* truncated) {
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  const std::string_view text = FittingText(bytes, truncated);
  if (text.empty() && start == end) return 0;
  Change(start, end, text);
  // The caret ends after the inserted bytes, with nothing selected.
  anchor_ = caret_ = start + text.size();
  EnsureCaretVisible();
  return text.size();
}

// Every change of the text goes through here: it keeps the undo step, the
// width estimate and the notification.
void LogTextWidget::Change(std::size_t from, std::size_t to, std::string_view text) {
  // Only one step is kept. Each change replaces it with the place, the removed bytes and the
  // inserted count, so an Undo can itself be undone.
  undo_ = {true, from, store_.bytes().substr(from, to - from), text.size()};
  store_.Replace(from, to, text);
  const std::size_t last = store_.LineFromOffset(from + text.size());
  // Only the lines touched are measured, and longest_ never shrinks, so after deletions it may
  // exceed the widest line.
  for (std::size_t line = store_.LineFromOffset(from); line <= last; ++line) {
    longest_ = std::max(longest_, store_.LineLength(line));
  }
  modified_ = true;
  // A hidden area skips the scroll bar work and the painting; showEvent catches up.
  if (isVisible()) {
    SyncScrollBars();
    viewport()->update();
  }
  if (notifying()) NotifyParentCommand(hwnd_, EN_CHANGE);
}

void LogTextWidget::Undo() {
  if (!undo_.valid) return;
  const UndoStep step = undo_;
  // Change records the reverse step here, so a second Undo brings the undone change back; the
  // caret goes after the restored bytes.
  Change(step.at, step.at + step.inserted, step.removed);
  anchor_ = caret_ = step.at + step.removed.size();
  EnsureCaretVisible();
}

void LogTextWidget::Copy() {
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  if (start == end) return;
  QGuiApplication::clipboard()->setText(
      EditDocumentText(std::string_view(store_.bytes()).substr(start, end - start)));
}

void LogTextWidget::Cut() {
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  if (start == end) return;
  // Copies before deleting; an empty selection does neither.
  Copy();
  ReplaceSelection("", nullptr);
}

void LogTextWidget::Paste() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !data->hasText()) return;
  bool truncated = false;
  // Takes the same path as an edit widget's paste: line ends become CR LF, the limit is applied,
  // and EN_MAXTEXT is sent when the text is cut.
  ReplaceSelection(PastedEditBytes(data->text()), &truncated);
  if (truncated) NotifyParentCommand(hwnd_, EN_MAXTEXT);
}

void LogTextWidget::ScrollBy(int lines, int chars) {
  const int most = std::max(0, LineCount() - VisibleLines());
  // The upper bound is never below top_, so a top already past the last full page is not pulled
  // back. left_ is in pixels, chars times the average width, with no upper bound.
  top_ = std::clamp(top_ + lines, 0, std::max(most, top_));
  left_ = std::max(0, left_ + chars * QFontMetrics(font()).averageCharWidth());
  SyncScrollBars();
  viewport()->update();
}

void LogTextWidget::SetTabUnits(int units) {
  const double average = QFontMetricsF(font()).averageCharWidth();
  // A quarter of the average character width per unit, as in the edit widget, and at least one
  // pixel.
  tab_ = std::max(1.0, units * average / 4.0);
  viewport()->update();
}

// Asked on every append (to keep the caret's line in view): measured once
// per font.
int LogTextWidget::LineHeight() const {
  // Zero means not measured yet; changeEvent clears it when the font changes.
  if (line_height_ == 0) line_height_ = std::max(1, QFontMetrics(font()).lineSpacing());
  return line_height_;
}

int LogTextWidget::VisibleLines() const {
  // Example: a viewport 100 high with lines of 16 shows (100 - 4) / 16 = 6 lines; it never shows
  // fewer than 1.
  return std::max(1, (viewport()->height() - kMargin) / LineHeight());
}

QTextOption LogTextWidget::TextOption() const {
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTabStopDistance(tab_);
  return option;
}

qreal LogTextWidget::Advance(std::size_t line, std::size_t offset) const {
  const std::size_t start = store_.LineIndex(line);
  // Gives the width of the line from its start to offset, so an offset before the line's start
  // measures nothing. The text is measured in the document form, as it is painted.
  const std::string_view text = store_.LineText(line).substr(0, offset - std::min(offset, start));
  return QFontMetricsF(font()).horizontalAdvance(EditDocumentText(text), TextOption());
}

// The offset nearest to a point of the viewport: a binary search over the
// widths of the line's beginnings, which grow with their length.
std::size_t LogTextWidget::OffsetAt(const QPoint& point) const {
  // Points above the text count as the first row, and points below the last line as the last line.
  const int row = std::max(0, point.y() - kMargin) / LineHeight();
  const std::size_t line =
      std::min<std::size_t>(static_cast<std::size_t>(top_ + row), store_.LineCount() - 1);
  const std::size_t start = store_.LineIndex(line);
  const qreal x = point.x() + left_ - kMargin;
  std::size_t low = 0, high = store_.LineLength(line);
  while (low < high) {
    const std::size_t mid = (low + high + 1) / 2;
    // The widths grow with the prefix length, so the search finds the longest prefix that ends at
    // or before x.
    if (Advance(line, start + mid) <= x) {
      low = mid;
    } else {
      high = mid - 1;
    }
  }
  // The nearer side of the character under the point.
  if (low < store_.LineLength(line)) {
    const qreal before = Advance(line, start + low), after = Advance(line, start + low + 1);
    // Example: before 10, after 18 and x 15 give 15 - 10 = 5 > 18 - 15 = 3, so the offset goes
    // after the character.
    if (x - before > after - x) ++low;
  }
  return start + low;
}

// Scrolls so that the caret's line (and, when shown, the caret) is in view.
// Only arithmetic on line numbers unless the area is visible.
void LogTextWidget::EnsureCaretVisible() {
  const int line = LineFromOffset(caret_);
  const int rows = VisibleLines();
  // Vertically, scrolls the least amount that brings the caret's line within the rows shown.
  if (line < top_) top_ = line;
  if (line >= top_ + rows) top_ = line - rows + 1;
  // The selection or caret may have moved: a visible area is repainted.
  if (isVisible()) {
    const int x = static_cast<int>(Advance(static_cast<std::size_t>(line), caret_));
    const int width = viewport()->width() - 2 * kMargin;
    if (x < left_) left_ = x;
    // A caret right of the view lands three quarters of the way across: width 400 and x 1000 give
    // left_ 700, with the caret 300 pixels in.
    if (x > left_ + width) left_ = x - width + width / 4;
    SyncScrollBars();
    viewport()->update();
  }
}

void LogTextWidget::SyncScrollBars() {
  if (!isVisible()) return;
  // syncing_ makes scrollContentsBy ignore the value changes made here, so top_ and left_ stay the
  // source of the position.
  syncing_ = true;
  const int rows = VisibleLines();
  // The ranges include top_ and left_, so setting the values never clamps them.
  verticalScrollBar()->setRange(0, std::max({0, LineCount() - rows, top_}));
  verticalScrollBar()->setPageStep(rows);
  verticalScrollBar()->setValue(top_);
  // The content width is estimated from the longest line plus one, in average characters.
  const int wide = static_cast<int>(longest_ + 1) * QFontMetrics(font()).averageCharWidth();
  const int width = viewport()->width();
  horizontalScrollBar()->setRange(0, std::max({0, wide + 2 * kMargin - width, left_}));
  horizontalScrollBar()->setPageStep(std::max(1, width));
  horizontalScrollBar()->setSingleStep(std::max(1, QFontMetrics(font()).averageCharWidth()));
  horizontalScrollBar()->setValue(left_);
  syncing_ = false;
}

// The deltas are unused: painting reads top_ and left_, so only those are taken from the bars.
void LogTextWidget::scrollContentsBy(int, int) {
  if (syncing_) return;
  top_ = verticalScrollBar()->value();
  left_ = horizontalScrollBar()->value();
  viewport()->update();
}

void LogTextWidget::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The visible rows and the width depend on the size.
  SyncScrollBars();
}

void LogTextWidget::showEvent(QShowEvent* event) {
  QAbstractScrollArea::showEvent(event);
  // While the area was hidden, EnsureCaretVisible only adjusted top_; the horizontal part and the
  // bars are done on show.
  EnsureCaretVisible();
}

void LogTextWidget::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    // Clears the cached height so that LineHeight measures the new font.
    line_height_ = 0;
    SyncScrollBars();
    viewport()->update();
  }
}

void LogTextWidget::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.setFont(font());
  const QTextOption option = TextOption();
  const QPalette& colors = palette();
  const int height = LineHeight();
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  const bool showSelection =
      start != end && (hasFocus() || (GetWindowLong(hwnd_, GWL_STYLE) & ES_NOHIDESEL));
  const qreal x0 = kMargin - left_;
  // One row more than fits whole, for a partly shown last line.
  const int rows = viewport()->height() / height + 1;
  for (int row = 0; row <= rows && top_ + row < LineCount(); ++row) {
    const auto line = static_cast<std::size_t>(top_ + row);
    // The box is wide enough that it cuts off no line, and left_ moves it to the left.
    const QRectF box(x0, kMargin + row * height, 1e9, height);
    const QString text = EditDocumentText(store_.LineText(line));
    painter.setPen(colors.color(QPalette::Text));
    painter.drawText(box, text, option);
    const std::size_t first = store_.LineIndex(line);
    const std::size_t last = first + store_.LineLength(line);
    // Lines wholly outside the selection get no highlight.
    if (!showSelection || start > last || end <= first) continue;
    // The selected part; a selected line end shows as a little room after it.
    const qreal from = Advance(line, std::max(start, first));
    qreal to = Advance(line, std::min(end, last));
    if (end > last) to += QFontMetricsF(font()).averageCharWidth();
    if (to <= from) continue;
    painter.save();
    const QRectF selected(x0 + from, box.top(), to - from, height);
    // The line is drawn again in the highlight colours, clipped to the selected box, so the text
    // keeps one layout.
    painter.setClipRect(selected);
    painter.fillRect(selected, colors.color(QPalette::Highlight));
    painter.setPen(colors.color(QPalette::HighlightedText));
    painter.drawText(box, text, option);
    painter.restore();
  }
  const int caretLine = LineFromOffset(caret_);
  // The caret is drawn only with focus, as a one-pixel line the height of a row.
  if (hasFocus() && caretLine >= top_ && caretLine <= top_ + rows) {
    const qreal x = x0 + Advance(static_cast<std::size_t>(caretLine), caret_);
    const qreal y = kMargin + (caretLine - top_) * height;
    painter.setPen(colors.color(QPalette::Text));
    painter.drawLine(QPointF(x, y), QPointF(x, y + height - 1));
  }
}

void LogTextWidget::SetCaret(std::size_t offset, bool extend) {
  caret_ = store_.Snap(offset);
  // Without extend the anchor follows the caret, leaving nothing selected.
  if (!extend) anchor_ = caret_;
  EnsureCaretVisible();
}

void LogTextWidget::MoveByLines(int lines, bool extend) {
  const int line = LineFromOffset(caret_);
  const int target = std::clamp(line + lines, 0, LineCount() - 1);
  // The column is in bytes and is clamped to the target line's length.
  const std::size_t column = caret_ - LineIndex(line);
  SetCaret(LineIndex(target) + std::min(column, LineLength(target)), extend);
}

void LogTextWidget::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool control = event->modifiers() & Qt::ControlModifier;
  const int line = LineFromOffset(caret_);
  std::size_t start = 0, end = 0;
  Selection(&start, &end);
  // Deletions go through ReplaceSelection on a range set here, so they share Change's undo step
  // and notification. A read-only area or an empty range is ignored.
  const auto remove = [&](std::size_t from, std::size_t to) {
    if (read_only_ || from == to) return;
    anchor_ = from;
    caret_ = to;
    ReplaceSelection("", nullptr);
  };
  switch (event->key()) {
    case Qt::Key_Left:
      // With a selection and no Shift, Left and Right collapse it to its near end instead of
      // moving.
      SetCaret(start != end && !shift ? start : store_.Previous(caret_), shift);
      break;
    case Qt::Key_Right:
      SetCaret(start != end && !shift ? end : store_.Next(caret_), shift);
      break;
    case Qt::Key_Up: MoveByLines(-1, shift); break;
    case Qt::Key_Down: MoveByLines(1, shift); break;
    case Qt::Key_PageUp: MoveByLines(-VisibleLines(), shift); break;
    case Qt::Key_PageDown: MoveByLines(VisibleLines(), shift); break;
    case Qt::Key_Home: SetCaret(control ? 0 : LineIndex(line), shift); break;
    case Qt::Key_End: SetCaret(control ? Length() : LineIndex(line) + LineLength(line), shift); break;
    case Qt::Key_Backspace:
      if (start != end) {
        remove(start, end);
      } else {
        remove(store_.Previous(caret_), caret_);
      }
      break;
    case Qt::Key_Delete:
      // Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes, besides the Ctrl letter
      // shortcuts.
      if (shift && start != end) {
        if (!read_only_) Cut();
      } else if (start != end) {
        remove(start, end);
      } else {
        remove(caret_, store_.Next(caret_));
      }
      break;
    case Qt::Key_Insert:
      if (control) Copy();
      if (shift && !read_only_) Paste();
      break;
    case Qt::Key_C:
      if (control) Copy();
      break;
    case Qt::Key_X:
      if (control && !read_only_) Cut();
      break;
    case Qt::Key_V:
      if (control && !read_only_) Paste();
      break;
    case Qt::Key_Z:
      if (control) Undo();
      break;
    default:
      // Characters are inserted when their WM_CHAR arrives; other keys are
      // not the text area's.
      if (event->text().isEmpty()) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
      }
      break;
  }
  // Keys handled here, and keys that carry text, are accepted so that they go no further.
  event->accept();
}

void LogTextWidget::mousePressEvent(QMouseEvent* event) {
  // Only the left button places the caret, and Shift extends the selection from the anchor.
  if (event->button() != Qt::LeftButton) return;
  setFocus(Qt::MouseFocusReason);
  SetCaret(OffsetAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LogTextWidget::mouseMoveEvent(QMouseEvent* event) {
  // Dragging with the left button extends the selection.
  if (event->buttons() & Qt::LeftButton) SetCaret(OffsetAt(event->position().toPoint()), true);
}

void LogTextWidget::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  // Repaints so that the caret, and a selection that hides without focus, appear or go with the
  // focus.
  viewport()->update();
}

void LogTextWidget::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

QWidget* MakeLogTextWidget(HWND hwnd, QWidget* parent) { return new LogTextWidget(hwnd, parent); }
