// DrawText: formatted text in a rectangle.
#include <QFontMetrics>
#include <cstring>
#include <functional>

#include "platform/gdi/text.h"
#include "platform/gdi/text_qt.h"

namespace {

struct Line {
  QString text;
  // -1 when no character is underlined.
  int underline = -1;  // index of the character after a '&' prefix
};

// Removes '&' prefixes: "&x" underlines x, "&&" stands for '&'.
Line StripPrefix(const QString& raw) {
  Line line;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    // "&File && Exit" gives "File & Exit" with the underline on 0. With several prefixes the last
    // one wins.
    if (raw[i] == u'&' && i + 1 < raw.size()) {
      ++i;
      if (raw[i] != u'&') line.underline = static_cast<int>(line.text.size());
    } else if (raw[i] == u'&') {
      continue;
    }
    line.text += raw[i];
  }
  return line;
}

// Tabs become spaces up to the next stop every 8 average character widths.
QString ExpandTabs(const QString& text, const QFontMetrics& metrics,
                   const std::function<int(const QString&)>& measure) {
  // The stop is kept at least 1 pixel. With an average width of 7 the stop is 56: a text 30 wide,
  // with a 4-pixel space, gets (26+3)/4 = 7 spaces and reaches 58, so the stop can be overshot by
  // less than a space.
  const int stop = std::max(1, metrics.averageCharWidth() * 8);
  const int space = std::max(1, metrics.horizontalAdvance(u' '));
  QString out;
  for (QChar c : text) {
    if (c != u'\t') {
      out += c;
      continue;
    }
    // Measures the output built so far, so earlier expanded tabs count.
    const int width = measure(out);
    const int next = (width / stop + 1) * stop;
    out += QString((next - width + space - 1) / space, u' ');
  }
  return out;
}

// Breaks a paragraph into lines no wider than width at spaces; a word wider
// than the line stays whole on its own line.
std::vector<Line> WrapWords(const Line& paragraph, int width,
                            const std::function<int(const QString&)>& measure) {
  const QString& text = paragraph.text;
  std::vector<Line> lines;
  auto addLine = [&](qsizetype start, qsizetype end) {
    const bool here = paragraph.underline >= start && paragraph.underline < end;
    lines.push_back(Line{text.mid(start, end - start),
                         here ? static_cast<int>(paragraph.underline - start) : -1});
  };
  qsizetype start = 0;  // where the current line begins
  qsizetype end = 0;    // where its last word that fits ends
  qsizetype i = 0;
  while (i < text.size()) {
    qsizetype wordEnd = i;
    while (wordEnd < text.size() && text[wordEnd] != u' ') ++wordEnd;
    // Requiring end > start keeps the first word on every line, even when it is too wide on its
    // own.
    if (end > start && measure(text.mid(start, wordEnd - start)) > width) {
      addLine(start, end);
      // The new line begins at this word; the spaces before it belong to no line, so an underline
      // on one of them is lost.
      start = i;
    }
    end = wordEnd;
    i = wordEnd;
    while (i < text.size() && text[i] == u' ') ++i;
  }
  // Always adds the last line, so an empty paragraph gives one empty line.
  addLine(start, end);
  return lines;
}

}  // namespace

int DrawText(HDC handle, const char* text, int length, RECT* rect, UINT format) {
  DcObject* dc = DcOf(handle);
  if (!dc || !rect || !text) return 0;
  // A negative length is read as a null-terminated text.
  if (length < 0) length = static_cast<int>(std::strlen(text));
  const QFont font = DcQFont(*dc);
  const QFontMetrics metrics(font);
  // With DT_EXTERNALLEADING a negative leading counts as 0.
  const int lineHeight = metrics.ascent() + metrics.descent() +
                         ((format & DT_EXTERNALLEADING) ? std::max(0, metrics.leading()) : 0);
  const QRect box = DcRectToDevice(*dc, *rect);
  const QString all = QStringFrom1252(text, length);

  const auto measure = [&](const QString& line) { return DcTextWidth(*dc, font, line); };
  std::vector<Line> lines;
  auto addParagraph = [&](QString raw) {
    if (format & DT_EXPANDTABS) raw = ExpandTabs(raw, metrics, measure);
    const Line line = (format & DT_NOPREFIX) ? Line{raw, -1} : StripPrefix(raw);
    if (format & DT_WORDBREAK) {
      for (const Line& wrapped : WrapWords(line, box.width(), measure)) lines.push_back(wrapped);
    } else {
      lines.push_back(line);
    }
  };
  if (format & DT_SINGLELINE) {
    addParagraph(all);
  } else {
    qsizetype start = 0;
    // Reaching i == size closes the last paragraph. A text ending in a newline gets an empty last
    // line, and "a\r\nb" gives two lines.
    for (qsizetype i = 0; i <= all.size(); ++i) {
      if (i < all.size() && all[i] != u'\r' && all[i] != u'\n') continue;
      addParagraph(all.mid(start, i - start));
      // CR followed by LF is one break; a lone CR or LF also breaks.
      if (i + 1 < all.size() && all[i] == u'\r' && all[i + 1] == u'\n') ++i;
      start = i + 1;
    }
  }

  int widest = 0;
  for (const Line& line : lines) widest = std::max(widest, DcTextWidth(*dc, font, line.text));
  const int height = lineHeight * static_cast<int>(lines.size());
  // Only right and bottom move; the rectangle's left and top stay as given.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + DcLogicalX(*dc, widest);
    rect->bottom = rect->top + DcLogicalY(*dc, height);
    return DcLogicalY(*dc, height);
  }

  int top = box.top();
  // Vertical placement applies only to DT_SINGLELINE; DT_BOTTOM, when set, wins over DT_VCENTER.
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER) top = box.top() + (box.height() - lineHeight) / 2;
    if (format & DT_BOTTOM) top = box.top() + box.height() - lineHeight;
  }
  DcPainter painter(*dc);
  if (!painter.ok()) return 0;
  if (!(format & DT_NOCLIP)) painter->setClipRect(box, Qt::IntersectClip);
  for (const Line& line : lines) {
    const int width = DcTextWidth(*dc, font, line.text);
    int left = box.left();
    // DT_RIGHT, when set, wins over DT_CENTER. A line wider than the box starts left of it and is
    // clipped unless DT_NOCLIP is set.
    if (format & DT_CENTER) left = box.left() + (box.width() - width) / 2;
    if (format & DT_RIGHT) left = box.left() + box.width() - width;
    DrawTextCell(*dc, painter, QPoint(left, top), line.text, nullptr, line.underline);
    top += lineHeight;
  }
  // The height of all lines together, in logical units, the same value DT_CALCRECT returns.
  return DcLogicalY(*dc, height);
}
