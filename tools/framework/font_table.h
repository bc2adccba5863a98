// The fonts that tools use: made for a description by matching the point
// size, and shared through one table with reference counts. A font is
// deleted when its last user releases it. The default font (the
// application's, "Helv-8" unless its header names another) holds a
// reference of its own, so it lives as long as the runtime.
#pragma once

#include <optional>

#include "platform/gdi/gdi_types.h"
#include "tools/framework/font_description.h"

namespace mvn {

struct MatchedFont {
  HFONT font = 0;
  int points = 0;  // the point size of the font actually made
};

// Makes the screen font for a description whose point size comes closest to
// the one asked for; nothing when no font can be made.
std::optional<MatchedFont> CreateMatchingFont(const FontDescription& description);
// The point size of a font on the screen: (character height - internal
// leading) x 72 / logical pixels per inch, rounded.
int FontPointSize(HFONT font);

// Adds a reference to a font (entering it into the table); 0 is ignored.
void TakeFont(HFONT font);
// Drops a reference; the font is deleted with its last one.
void ReleaseFont(HFONT font);
int FontReferences(HFONT font);

// The default font, made from a font name string (from "Helv-8" when that
// names no font that can be made). False when neither can be made.
bool CreateDefaultFont(std::string_view name);
// Releases the default font (shutdown).
void DropDefaultFont();
HFONT DefaultFont();

// A font made for a font name string ("Courier-10") with a reference that
// is never given back: for the fonts a kind's tools share for the whole
// run. 0 when no font can be made.
HFONT KeptFontOfName(std::string_view name);

// The font of Font number `number` (0: the default font), or 0 when there
// is no such Font.
HFONT FontOfNumber(int number);

}  // namespace mvn
