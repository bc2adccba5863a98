// Text output and measurement.
#include "platform/gdi/text.h"

#include <QFontMetrics>
#include <cstring>

#include "platform/gdi/text_qt.h"
#include "platform/host/codepage_1252.h"

QString QStringFrom1252(const char* text, int length) {
  // A null text or a length of zero or less gives an empty string; the bytes pass through UTF-16
  // so QString takes them as they are.
  if (!text || length <= 0) return QString();
  const std::u16string wide = Utf16From1252(std::string_view(text, static_cast<size_t>(length)));
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

QFont DcQFont(const DcObject& dc) {
  QFont font = QFontOfFont(dc.state.font);
  // Outside MM_TEXT the font's pixel size goes through DcLengthY, never below 1; a mono DC also
  // draws without antialiasing.
  if (dc.state.mapMode != MM_TEXT) font.setPixelSize(std::max(1, DcLengthY(dc, font.pixelSize())));
  if (DcIsMono(dc)) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// Characters advance by whole pixels each, as on the classic display, so
// that measured and drawn widths always agree.
int DcTextWidth(const DcObject& dc, const QFont& font, const QString& text) {
  const QFontMetrics metrics(font);
  int width = 0;
  // Advances are summed one character at a time, so pair kerning is left out. charExtra is added
  // once per character: three characters of advance 7 with an extra of 1 give 24.
  for (QChar c : text) width += metrics.horizontalAdvance(c);
  return width + DcLengthX(dc, dc.state.charExtra) * static_cast<int>(text.size());
}

// Each character is drawn at its own edge so that the drawn width equals DcTextWidth. When
// advances are given, they replace the font advance plus extra and must hold one entry per
// character.
void DrawTextCell(DcObject& dc, DcPainter& painter, QPoint topLeft, const QString& text,
                  const std::vector<int>* advances, int underline) {
  const QFont font = DcQFont(dc);
  const QFontMetrics metrics(font);
  const int extra = DcLengthX(dc, dc.state.charExtra);
  // The left edge of every character, and the end of the last.
  std::vector<int> edges{0};
  for (qsizetype i = 0; i < text.size(); ++i)
    edges.push_back(edges.back() + (advances ? (*advances)[static_cast<size_t>(i)]
                                             : metrics.horizontalAdvance(text[i]) + extra));
  // The cell is ascent plus descent high, without leading.
  const QRect cell(topLeft, QSize(edges.back(), metrics.ascent() + metrics.descent()));
  // Set for every call so that a composition mode left on the painter does not change the text.
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (dc.state.bkMode == OPAQUE && !cell.isEmpty())
    painter->fillRect(cell, DcColor(dc, dc.state.bkColor));
  const QColor ink = DcColor(dc, dc.state.textColor);
  painter->setFont(font);
  painter->setPen(ink);
  const int baseline = topLeft.y() + metrics.ascent();
  for (qsizetype i = 0; i < text.size(); ++i)
    painter->drawText(QPoint(topLeft.x() + edges[static_cast<size_t>(i)], baseline), QString(text[i]));
  // An underline of -1 or out of range draws none; otherwise a 1-pixel line just below the
  // baseline spans that character's two edges.
  if (underline >= 0 && underline < text.size()) {
    const int left = topLeft.x() + edges[static_cast<size_t>(underline)];
    const int right = topLeft.x() + edges[static_cast<size_t>(underline) + 1];
    painter->fillRect(QRect(left, baseline + 1, std::max(1, right - left), 1), ink);
  }
  // The reported area reaches 2 pixels beyond the cell to the left, right and below, for glyphs
  // that overhang it.
  painter.MarkDrawn(cell.adjusted(-2, 0, 2, 2));
}

namespace {

// Draws text at a logical point by the DC's alignment; options and rect as
// for ExtTextOut.
BOOL OutputText(HDC handle, int x, int y, UINT options, const RECT* rect, const char* text,
                int length, const int* widths) {
  DcObject* dc = DcOf(handle);
  // A zero length with null text is accepted; it then draws nothing but an ETO_OPAQUE rectangle.
  if (!dc || length < 0 || (length > 0 && !text)) return FALSE;
  const QString string = QStringFrom1252(text, length);
  const QFont font = DcQFont(*dc);
  const QFontMetrics metrics(font);
  std::vector<int> advances;
  if (widths)
    for (int i = 0; i < length; ++i) advances.push_back(DcLengthX(*dc, widths[i]));
  int width = 0;
  if (widths) {
    for (int a : advances) width += a;
  } else {
    width = DcTextWidth(*dc, font, string);
  }
  const UINT align = dc->state.textAlign;
  const bool update = align & TA_UPDATECP;
  // With TA_UPDATECP, x and y are ignored and the DC's current position is used.
  QPoint at = update ? DcToDevice(*dc, dc->state.position.x(), dc->state.position.y())
                     : DcToDevice(*dc, x, y);
  switch (align & TA_CENTER) {
    case TA_RIGHT: at.rx() -= width; break;
    case TA_CENTER: at.rx() -= width / 2; break;
    default: break;
  }
  switch (align & TA_BASELINE) {
    // Moves the point up so that it marks the bottom or the baseline of the cell; top alignment
    // takes it as the top-left.
    case TA_BOTTOM: at.ry() -= metrics.ascent() + metrics.descent(); break;
    case TA_BASELINE: at.ry() -= metrics.ascent(); break;
    default: break;
  }
  // Centred text leaves the current position where it was.
  if (update && (align & TA_CENTER) != TA_CENTER) {
    // The current position moves past the text (or back over it when right-aligned).
    const int move = DcLogicalX(*dc, width);
    // Right-aligned text 40 logical units wide moves the position 40 to the left; any other text
    // moves it 40 to the right.
    dc->state.position.rx() += (align & TA_CENTER) == TA_RIGHT ? -move : move;
  }
  DcPainter painter(*dc);
  if (!painter.ok()) return FALSE;
  // The options act only when a rectangle is given.
  if (rect && (options & (ETO_OPAQUE | ETO_CLIPPED))) {
    const QRect box = DcRectToDevice(*dc, *rect);
    if (options & ETO_OPAQUE) {
      painter->fillRect(box, DcColor(*dc, dc->state.bkColor));
      painter.MarkDrawn(box);
    }
    if (options & ETO_CLIPPED) painter->setClipRect(box, Qt::IntersectClip);
  }
  DrawTextCell(*dc, painter, at, string, widths ? &advances : nullptr, -1);
  return TRUE;
}

}  // namespace

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
  return OutputText(dc, x, y, 0, nullptr, text, length, nullptr);
}

BOOL ExtTextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text,
                UINT length, const int* widths) {
  return OutputText(dc, x, y, options, rect, text, static_cast<int>(length), widths);
}

BOOL GetTextExtentPoint(HDC handle, const char* text, int length, SIZE* size) {
  const DcObject* dc = DcOf(handle);
  if (!dc || !size || length < 0 || (length > 0 && !text)) return FALSE;
  const QFont font = DcQFont(*dc);
  const QFontMetrics metrics(font);
  size->cx = DcLogicalX(*dc, DcTextWidth(*dc, font, QStringFrom1252(text, length)));
  size->cy = DcLogicalY(*dc, metrics.ascent() + metrics.descent());
  return TRUE;
}

DWORD GetTextExtent(HDC dc, const char* text, int length) {
  SIZE size;
  if (!GetTextExtentPoint(dc, text, length, &size)) return 0;
  // Each half is cut to 16 bits, so a width of 70000 does not fit.
  return static_cast<DWORD>(static_cast<WORD>(size.cx)) |
         (static_cast<DWORD>(static_cast<WORD>(size.cy)) << 16);
}

BOOL GetTextMetrics(HDC handle, TEXTMETRIC* metrics) {
  const DcObject* dc = DcOf(handle);
  FontObject* font = dc ? FontOf(dc->state.font) : nullptr;
  if (!font || !metrics) return FALSE;
  const TEXTMETRIC& own = ResolvedFont(*font).metrics;
  // In MM_TEXT the font's own resolved metrics are returned unchanged.
  if (dc->state.mapMode == MM_TEXT) {
    *metrics = own;
    return TRUE;
  }
  // Measured at the device's size and given back in logical units.
  TEXTMETRIC tm = MetricsOfQFont(DcQFont(*dc), font->log);
  // Pitch and family come from the font's own metrics, not from the remeasured ones.
  tm.tmPitchAndFamily = own.tmPitchAndFamily;
  for (int* v : {&tm.tmHeight, &tm.tmAscent, &tm.tmDescent, &tm.tmInternalLeading,
                 &tm.tmExternalLeading})
    *v = DcLogicalY(*dc, *v);
  for (int* v : {&tm.tmAveCharWidth, &tm.tmMaxCharWidth}) *v = DcLogicalX(*dc, *v);
  *metrics = tm;
  return TRUE;
}

BOOL GetCharWidth(HDC handle, UINT first, UINT last, int* widths) {
  const DcObject* dc = DcOf(handle);
  // Only codes 0 to 255 are allowed, and widths must hold last - first + 1 entries.
  if (!dc || !widths || first > last || last > 0xFF) return FALSE;
  const QFontMetrics metrics(DcQFont(*dc));
  for (UINT c = first; c <= last; ++c)
    widths[c - first] =
        DcLogicalX(*dc, metrics.horizontalAdvance(QChar(CharFrom1252(static_cast<unsigned char>(c)))));
  return TRUE;
}
