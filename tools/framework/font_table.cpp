#include "tools/framework/font_table.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/window.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

struct FontEntry {
  HFONT font = 0;
  int references = 0;
};

struct Fonts {
  std::vector<FontEntry> entries;
  HFONT default_font = 0;
};

Fonts& State() {
  static Fonts fonts;
  return fonts;
}

FontEntry* Find(HFONT font) {
  for (FontEntry& e : State().entries) {
    if (e.font == font) return &e;
  }
  return nullptr;
}

// Tries to improve a font by height steps: at most this many attempts, and
// no more after this many in a row bring nothing better.
constexpr int kStepAttempts = 10;
constexpr int kFruitlessSteps = 5;
constexpr const char* kFallbackFontName = "Helv-8";

HFONT MakeFont(const FontDescription& d, int height) {
  return CreateFont(height, 0, 0, 0, (d.style & kFontBold) ? FW_BOLD : FW_NORMAL,
                    (d.style & kFontItalic) ? 1 : 0, (d.style & kFontUnderline) ? 1 : 0,
                    (d.style & kFontStrikeout) ? 1 : 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, d.points < 0 ? DEFAULT_QUALITY : PROOF_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, d.face.c_str());
}

}  // namespace

int FontPointSize(HFONT font) {
  const HDC dc = GetDC(0);
  const HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const int ppi = std::max(GetDeviceCaps(dc, LOGPIXELSY), 1);
  SelectObject(dc, old);
  ReleaseDC(0, dc);
  return ((tm.tmHeight - tm.tmInternalLeading) * 72 + ppi / 2) / ppi;
}

std::optional<MatchedFont> CreateMatchingFont(const FontDescription& description) {
  const int wanted = std::abs(description.points);
  // Every face of the platform is scalable and lists no sizes of its own,
  // so the size asked for is the first height tried.
  int height = wanted;
  MatchedFont best;
  best.font = MakeFont(description, height);
  if (!best.font) return std::nullopt;
  best.points = FontPointSize(best.font);
  // Makes a font of height h, keeps it when it comes closer, and gives its
  // point size (nothing when it cannot be made).
  auto consider = [&](int h) -> std::optional<int> {
    const HFONT font = MakeFont(description, h);
    if (!font) return std::nullopt;
    const int points = FontPointSize(font);
    if (std::abs(points - wanted) < std::abs(best.points - wanted)) {
      DeleteObject(best.font);
      best = {font, points};
      height = h;
    } else {
      DeleteObject(font);
    }
    return points;
  };
  if (best.points != wanted && best.points > 0) {
    // Once in proportion, then step by step toward the size asked for,
    // stopping when a step passes it.
    consider((wanted * height + best.points / 2) / best.points);
    const int step = best.points < wanted ? 1 : -1;
    int h = height;
    int fruitless = 0;
    for (int attempt = 0; attempt < kStepAttempts && best.points != wanted && fruitless < kFruitlessSteps;
         ++attempt) {
      h += step;
      if (h <= 0) break;
      const int closest = best.points;
      const auto points = consider(h);
      if (!points) break;
      fruitless = best.points != closest ? 0 : fruitless + 1;
      if ((step > 0 && *points > wanted) || (step < 0 && *points < wanted)) break;
    }
  }
  return best;
}

void TakeFont(HFONT font) {
  if (!font) return;
  if (FontEntry* entry = Find(font)) {
    ++entry->references;
    return;
  }
  State().entries.push_back({font, 1});
}

void ReleaseFont(HFONT font) {
  FontEntry* entry = Find(font);
  if (!entry || --entry->references > 0) return;
  DeleteObject(font);
  std::erase_if(State().entries, [font](const FontEntry& e) { return e.font == font; });
}

int FontReferences(HFONT font) {
  const FontEntry* entry = Find(font);
  return entry ? entry->references : 0;
}

bool CreateDefaultFont(std::string_view name) {
  DropDefaultFont();
  std::optional<MatchedFont> made;
  if (const auto description = ParseFontName(name)) made = CreateMatchingFont(*description);
  if (!made) made = CreateMatchingFont(*ParseFontName(kFallbackFontName));
  if (!made) return false;
  State().default_font = made->font;
  TakeFont(made->font);
  return true;
}

void DropDefaultFont() {
  ReleaseFont(State().default_font);
  State().default_font = 0;
}

HFONT DefaultFont() { return State().default_font; }

HFONT KeptFontOfName(std::string_view name) {
  const auto description = ParseFontName(name);
  const auto made = description ? CreateMatchingFont(*description) : std::nullopt;
  if (!made) return 0;
  TakeFont(made->font);
  return made->font;
}

HFONT FontOfNumber(int number) {
  if (number == 0) return DefaultFont();
  const HWND tool = FindTool(kKindFont, number, ToolWorkspace());
  return tool ? static_cast<HFONT>(GetWindowWord(tool, kToolKindWord2)) : 0;
}

}  // namespace mvn
