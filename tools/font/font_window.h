// Font tools: hidden windows of the class "MvFnt" in the workspace, each
// holding one font of the font table. The title is the face name, the style
// bits are the tool's rsStyle, kind word 1 the point size of the font made
// and kind word 2 its handle.
#pragma once

#include <string_view>

#include "platform/win_types.h"
#include "tools/framework/font_table.h"

namespace mvn {

inline constexpr const char* kFontClass = "MvFnt";

// Registers "MvFnt" (once).
void RegisterFontClass(HINSTANCE instance);
// Makes a Font tool holding `font` (its reference is taken); 0 when the
// window cannot be made.
HWND CreateFontTool(HWND workspace, int number, std::string_view face, int style, const MatchedFont& font);

}  // namespace mvn
