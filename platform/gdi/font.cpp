// Fonts: classic face names over installed families, GDI heights and metrics.
#include "platform/gdi/font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/profile.h"

namespace {

constexpr const char* kSans = "Liberation Sans";
constexpr const char* kSerif = "Liberation Serif";
constexpr const char* kMono = "Liberation Mono";

struct FaceAlias {
  const char* face;
  const char* family;
};

// Classic faces and their metric-compatible stand-ins.
constexpr std::array<FaceAlias, 16> kAliases{{
    {"Helv", kSans},           {"Helvetica", kSans},      {"Arial", kSans},
    {"MS Sans Serif", kSans},  {"System", kSans},         {"Swiss", kSans},
    {"Tms Rmn", kSerif},       {"Times", kSerif},         {"Times New Roman", kSerif},
    {"MS Serif", kSerif},      {"Roman", kSerif},         {"Courier", kMono},
    {"Courier New", kMono},    {"Modern", kMono},         {"Terminal", kMono},
    {"Fixedsys", kMono},
}};

// Faces offered first by EnumFonts, before the installed families.
constexpr std::array<const char*, 3> kClassicFaces{"Courier", "Helv", "Tms Rmn"};

// The character height of a default (zero-height) request: a 16-pixel cell.
constexpr int kDefaultCellHeight = 16;

// The family that stands in for a face: WIN.INI's [FontSubstitutes] entry
// for it ("Helv=DejaVu Sans") first, then the table of classic faces; an
// empty string when the face has no stand-in.
QString AliasFamily(const char* face) {
  if (!face[0]) return QString();
  // The buffer is one face name long, so a longer profile value is cut to what GetProfileString
  // fits in LF_FACESIZE bytes.
  char substitute[LF_FACESIZE] = {};
  if (GetProfileString("FontSubstitutes", face, "", substitute, sizeof substitute) > 0)
    return QString::fromLatin1(substitute);
  for (const FaceAlias& alias : kAliases)
    if (strcasecmp(alias.face, face) == 0) return QString::fromLatin1(alias.family);
  return QString();
}

// The installed family of that name (any case), or an empty string.
QString InstalledFamily(const char* face) {
  // Only an exact match, ignoring case, is accepted, and the family is returned in the database's
  // own spelling, not the caller's.
  const QString wanted = QString::fromLatin1(face);
  for (const QString& family : QFontDatabase::families())
    if (family.compare(wanted, Qt::CaseInsensitive) == 0) return family;
  return QString();
}

QString FallbackFamily(BYTE pitchAndFamily) {
  if ((pitchAndFamily & 0x03) == FIXED_PITCH || (pitchAndFamily & 0xF0) == FF_MODERN)
    return QString::fromLatin1(kMono);
  if ((pitchAndFamily & 0xF0) == FF_ROMAN) return QString::fromLatin1(kSerif);
  return QString::fromLatin1(kSans);
}

// Only the three Liberation families get their own family nibble; any other family keeps the high
// nibble the caller asked for.
BYTE FamilyBits(const QString& family, BYTE requested) {
  if (family == QLatin1String(kSans)) return FF_SWISS;
  if (family == QLatin1String(kSerif)) return FF_ROMAN;
  if (family == QLatin1String(kMono)) return FF_MODERN;
  return requested & 0xF0;
}

// Ascent plus descent, the same sum MetricsOfQFont reports as tmHeight.
int CellHeight(const QFont& font) {
  const QFontMetrics metrics(font);
  return metrics.ascent() + metrics.descent();
}

// The character height (em) whose cell is as tall as asked, or the nearest
// below it.
int EmForCell(QFont font, int cell) {
  // A 1000-pixel font gives a precise ratio of cell to em, so the first guess is usually within a
  // pixel; for instance, if the 1000-pixel cell measured 1150, a 16-pixel cell would start at
  // round(16000 / 1150) = 14.
  font.setPixelSize(1000);
  const QFontMetricsF large(font);
  int em = std::max(1, static_cast<int>(std::lround(cell * 1000.0 / (large.ascent() + large.descent()))));
  font.setPixelSize(em);
  while (em > 1 && CellHeight(font) > cell) font.setPixelSize(--em);
  // Then walked up while the next size still fits, so the result is the largest em whose cell is
  // no taller than asked.
  for (;;) {
    font.setPixelSize(em + 1);
    if (CellHeight(font) > cell) break;
    ++em;
  }
  return em;
}

std::string LatinOf(const QString& text) { return text.toLatin1().toStdString(); }

// The font as made: what it asks for and the stand-in family the profile
// names now; the rest waits for ResolvedFont.
std::unique_ptr<FontObject> MakeFont(const LOGFONT& log) {
  auto object = std::make_unique<FontObject>();
  object->log = log;
  // Forces a terminator so every later read of the face name stays inside the array, whatever the
  // caller left in its last byte.
  object->log.lfFaceName[LF_FACESIZE - 1] = '\0';
  object->alias = AliasFamily(object->log.lfFaceName);
  return object;
}

FontObject::Resolved ResolveFont(const FontObject& object) {
  const LOGFONT& log = object.log;
  const char* face = log.lfFaceName;
  FontObject::Resolved resolved;
  QString family;
  if (!object.alias.isEmpty()) {
    family = object.alias;
    resolved.face = face;
  } else if (face[0] && !(family = InstalledFamily(face)).isEmpty()) {
    resolved.face = LatinOf(family);
  } else {
    family = FallbackFamily(log.lfPitchAndFamily);
    resolved.face = LatinOf(family);
  }
  QFont font(family);
  font.setWeight(static_cast<QFont::Weight>(
      std::clamp(log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight, 1, 1000)));
  font.setItalic(log.lfItalic != 0);
  font.setUnderline(log.lfUnderline != 0);
  font.setStrikeOut(log.lfStrikeOut != 0);
  // Kerning is turned off so that each character's advance does not depend on its neighbours.
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferMatch);
  // Negative heights are used as the em directly; positive heights are searched for as a cell, and
  // zero asks for the 16-pixel default cell.
  int em = log.lfHeight < 0 ? -log.lfHeight
                            : EmForCell(font, log.lfHeight > 0 ? log.lfHeight : kDefaultCellHeight);
  font.setPixelSize(std::max(1, em));
  // lfWidth is an average character width: the stretch is its percentage of the natural width, for
  // example 10 over a natural 8 gives 125, clamped to 1..4000; zero or negative widths leave the
  // stretch alone.
  if (log.lfWidth > 0) {
    const int natural = std::max(1, QFontMetrics(font).averageCharWidth());
    font.setStretch(std::clamp(log.lfWidth * 100 / natural, 1, 4000));
  }
  resolved.font = font;
  resolved.metrics = MetricsOfQFont(font, log);
  // Keeps the pitch and type bits MetricsOfQFont measured and replaces the family nibble with the
  // one for the family actually chosen.
  resolved.metrics.tmPitchAndFamily = static_cast<BYTE>(
      (resolved.metrics.tmPitchAndFamily & 0x0F) | FamilyBits(family, log.lfPitchAndFamily));
  return resolved;
}

}  // namespace

TEXTMETRIC MetricsOfQFont(const QFont& font, const LOGFONT& log) {
  const QFontMetrics metrics(font);
  TEXTMETRIC tm;
  tm.tmAscent = metrics.ascent();
  tm.tmDescent = metrics.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // Internal leading is the cell minus the em: an ascent of 15, a descent of 4 and a pixel size of
  // 16 give a height of 19 and an internal leading of 3; it is clamped at zero.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, metrics.leading());
  tm.tmAveCharWidth = metrics.averageCharWidth();
  tm.tmMaxCharWidth = metrics.maxWidth();
  // Weight, italic, underline and strike-out are reported as requested, not measured from the
  // font.
  tm.tmWeight = log.lfWeight == FW_DONTCARE ? FW_NORMAL : log.lfWeight;
  tm.tmItalic = log.lfItalic ? 1 : 0;
  tm.tmUnderlined = log.lfUnderline ? 1 : 0;
  tm.tmStruckOut = log.lfStrikeOut ? 1 : 0;
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = 0x20;
  const bool fixed = QFontInfo(font).fixedPitch();
  // Scalable outline fonts; the low bit set means variable pitch.
  tm.tmPitchAndFamily = static_cast<BYTE>(TMPF_VECTOR | TMPF_TRUETYPE | (fixed ? 0 : TMPF_FIXED_PITCH) |
                                          (log.lfPitchAndFamily & 0xF0));
  tm.tmCharSet = ANSI_CHARSET;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  return tm;
}

const FontObject::Resolved& ResolvedFont(FontObject& font) {
  if (!font.resolved) font.resolved = ResolveFont(font);
  return *font.resolved;
}

HFONT CreateFontIndirect(const LOGFONT* log) {
  // A null LOGFONT gives the 0 handle; otherwise the new object is handed to the GDI object table,
  // which owns it from then on.
  if (!log) return 0;
  return AddGdiObject(MakeFont(*log));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                 BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision,
                 BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily, const char* face) {
  LOGFONT log;
  log.lfHeight = height;
  log.lfWidth = width;
  log.lfEscapement = escapement;
  log.lfOrientation = orientation;
  log.lfWeight = weight;
  log.lfItalic = italic;
  log.lfUnderline = underline;
  log.lfStrikeOut = strikeOut;
  log.lfCharSet = charSet;
  log.lfOutPrecision = outPrecision;
  log.lfClipPrecision = clipPrecision;
  log.lfQuality = quality;
  log.lfPitchAndFamily = pitchAndFamily;
  // strncpy may leave the name unterminated when the face is that long; MakeFont writes the last
  // byte.
  if (face) std::strncpy(log.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirect(&log);
}

int EnumFonts(HDC dc, const char* face, FONTENUMPROC proc, LPARAM data) {
  if (!DcOf(dc) || !proc) return 0;
  QStringList faces;
  if (face) {
    if (!AliasFamily(face).isEmpty()) {
      faces << QString::fromLatin1(face);
    } else if (QString family = InstalledFamily(face); !family.isEmpty()) {
      faces << family;
    }
  } else {
    for (const char* classic : kClassicFaces) faces << QString::fromLatin1(classic);
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin))
      if (!QFontDatabase::isPrivateFamily(family) && family.size() < LF_FACESIZE) faces << family;
  }
  int result = 0;
  for (const QString& name : faces) {
    LOGFONT log;
    log.lfHeight = kDefaultCellHeight;
    std::strncpy(log.lfFaceName, name.toLatin1().constData(), LF_FACESIZE - 1);
    // Each face gets a temporary font object that is never entered into the handle table; the
    // metrics reference points into it and is valid only during the callback.
    const std::unique_ptr<FontObject> font = MakeFont(log);
    const TEXTMETRIC& metrics = ResolvedFont(*font).metrics;
    log.lfPitchAndFamily = metrics.tmPitchAndFamily & 0xF0;
    // TMPF_FIXED_PITCH set means variable pitch, so it is turned back into the LOGFONT pitch
    // values.
    log.lfPitchAndFamily |= (metrics.tmPitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH : FIXED_PITCH;
    result = proc(&log, &metrics, TRUETYPE_FONTTYPE, data);
    if (result == 0) break;
  }
  // The last callback's value is returned, or 0 when no face was offered.
  return result;
}

int GetTextFace(HDC handle, int size, char* face) {
  const DcObject* dc = DcOf(handle);
  FontObject* font = dc ? FontOf(dc->state.font) : nullptr;
  if (!font || !face || size <= 0) return 0;
  const std::string& name = ResolvedFont(*font).face;
  // At most size - 1 characters are copied and a terminator is always written; the count returned
  // excludes it.
  const int n = std::min(size - 1, static_cast<int>(name.size()));
  std::memcpy(face, name.data(), static_cast<size_t>(n));
  face[n] = '\0';
  return n;
}

QFont QFontOfFont(HFONT handle) {
  if (FontObject* font = FontOf(handle)) return ResolvedFont(*font).font;
  // An unknown or non-font handle falls back to the stock SYSTEM_FONT.
  return ResolvedFont(*FontOf(GetStockObject(SYSTEM_FONT))).font;
}
