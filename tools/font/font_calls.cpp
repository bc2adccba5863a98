/*
 * Registers the Font procedures and functions and dispatches them by id. FontNew checks the
 * number, builds a description from either an alpha array or separate face, size and style, and
 * makes a matching font. It then replaces any Font tool of the same number with a new tool and
 * makes that tool current. Select, query and control calls go through the shared tool-call code,
 * driven by a table whose hooks add the Font-specific _Size query and the _Close control.
 */
#include "tools/font/font_calls.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/font/font_window.h"
#include "tools/font/std_font.h"
#include "tools/framework/font_table.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int {
  kNewSyntax = 1129,
  kDescriptionElements = 1130,
  kCannotCreate = 1131,
  kSelectSyntax = 1132,
  kControlSyntax = 1133,
  kQuerySyntax = 1135,
};

enum ProcedureId : int { kFontControlId = 220, kFontNewId = 221, kFontSelectId = 222 };
enum FunctionId : int { kStdFontId = 220, kFontQId = 221, kFontQUniqueId = 222 };

// Font numbers run 1..32767, sizes are checked by absolute value up to 7200, and styles are the
// four bits 0..15.
constexpr int kLastFontNumber = 32767;
constexpr int kLargestFontSize = 7200;
constexpr int kLastFontStyle = 15;

// A decimal number at the start of a text (after blanks), as StdFont gives
// sizes and styles.
std::optional<long> DecimalText(std::string_view text) {
  // The text is copied so strtol sees a NUL-terminated string; a string_view need not be one.
  const std::string copy(text);
  const char* start = copy.c_str();
  char* end = nullptr;
  // strtol skips leading blanks and stops at the first non-digit. "12pt" gives 12, while "" or
  // "bold" gives nothing and leads to the syntax error.
  const long value = std::strtol(start, &end, 10);
  if (end == start) return std::nullopt;
  return value;
}

// The description of FontNew's modifiers: an alpha array (face, size text,
// style text) or a face, a size and a style; nothing after reporting.
std::optional<FontDescription> DescriptionOf(const BuiltinCall& call) {
  FontDescription font;
  std::optional<long> size;
  // Style defaults to 0 when the separate form omits it; the array form always overwrites it.
  std::optional<long> style = 0;
  if (call.modifiers == 1) {
    const Value* array = call.Modifier(0);
    if (!array || array->type != ElementType::kAlpha || !array->IsArray() || !array->IsDefined()) {
      ReportError(kNewSyntax);
      return std::nullopt;
    }
    // The array must be exactly elements 1..3.
    if (array->array.first != 1 || array->array.last != 3) {
      ReportError(kDescriptionElements);
      return std::nullopt;
    }
    std::string_view face, size_text, style_text;
    AlphaElement(*array, 1, face);
    AlphaElement(*array, 2, size_text);
    AlphaElement(*array, 3, style_text);
    font.face = std::string(face);
    size = DecimalText(size_text);
    style = DecimalText(style_text);
  } else {
    const Value* face = call.Modifier(0);
    if (!face || face->type != ElementType::kAlpha || face->IsArray() || !face->IsDefined()) {
      ReportError(kNewSyntax);
      return std::nullopt;
    }
    font.face = std::string(StringText(face->string));
    auto number_of = [](const Value* v) -> std::optional<long> {
      // Only a real-typed scalar counts as a number. Anything else leaves the size or style empty,
      // which reports the syntax error.
      if (v && v->IsDataScalar() && v->IsRealType()) return GetLong(v);
      return std::nullopt;
    };
    size = number_of(call.Modifier(1));
    // With only two modifiers there is no third, and style stays 0.
    if (call.Modifier(2)) style = number_of(call.Modifier(2));
  }
  if (!size || !style) {
    ReportError(kNewSyntax);
    return std::nullopt;
  }
  // Size is checked by absolute value, so -12 and 12 both pass, and the sign is kept in points.
  if (std::labs(*size) < 1 || std::labs(*size) > kLargestFontSize) {
    ReportError(1426, "Font size", RangeText(1, kLargestFontSize));
    return std::nullopt;
  }
  if (*style < 0 || *style > kLastFontStyle) {
    ReportError(1426, "Font style", RangeText(0, kLastFontStyle));
    return std::nullopt;
  }
  // Longer face names are cut to kMaxFaceName characters.
  font.face.resize(std::min(font.face.size(), kMaxFaceName));
  font.points = static_cast<int>(*size);
  font.style = static_cast<int>(*style);
  return font;
}

// FontNew(rsFontNum; avFontDescription | asFontName, rsFontSize [, rsStyle])
bool NewFont(const BuiltinCall& call) {
  // One modifier means the array form; two or three mean the separate form.
  if (call.modifiers < 1 || call.modifiers > 3) return ReportFailure(kNewSyntax);
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastFontNumber, "Font number");
  if (!number) return false;
  const auto description = DescriptionOf(call);
  if (!description) return false;
  // The font is made before the old tool is touched, so a font that cannot be made leaves any
  // existing tool of that number in place.
  const auto made = CreateMatchingFont(*description);
  if (!made) return ReportFailure(kCannotCreate);
  const HWND workspace = ToolWorkspace();
  // A Font tool with the same number is replaced: destroying the old window releases its font.
  if (const HWND old = FindTool(kKindFont, *number, workspace)) DestroyWindow(old);
  const HWND tool = workspace ? CreateFontTool(workspace, *number, description->face, description->style, *made) : 0;
  if (!tool) {
    // The tool did not take the font, so it is deleted here.
    DeleteObject(made->font);
    return ReportFailure(kCannotCreate);
  }
  SetCurrentTool(kKindFont, tool);
  return true;
}

// A Font's own answers: _Size is the point size of the font made.
std::optional<bool> QueryFont(HWND tool, int action, Value* result) {
  // Other actions return nothing and are answered by the shared query code.
  if (action != kQuerySize) return std::nullopt;
  // Kind word 1 holds the point size stored by CreateFontTool; without a tool the answer is 0.
  result->SetInteger(tool ? GetWindowWord(tool, kToolKindWord1) : 0);
  return true;
}

// FontControl knows only _Close.
std::optional<bool> ControlFont(HWND tool, int action, const BuiltinCall& call) {
  if (action != kControlClose) return ReportFailure(1395);
  if (call.modifiers > 0) return ReportFailure(kControlSyntax);
  // Destroying the window runs FontProc, which forgets the tool and releases its font.
  DestroyWindow(tool);
  return true;
}

// Hooks not named here keep their defaults in the shared table.
const ToolCalls kFontCalls{
    .kind = kKindFont,
    .select_syntax = kSelectSyntax,
    .query_syntax = kQuerySyntax,
    .query = QueryFont,
    .control = ControlFont,
};

bool FontProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kFontControlId: return ControlToolCall(call, kFontCalls);
    case kFontNewId: return NewFont(call);
    case kFontSelectId: return SelectToolCall(call, kFontCalls);
    default: return false;
  }
}

bool FontFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kStdFontId: return StdFontCall(call);
    case kFontQId: return QueryToolCall(call, kFontCalls);
    case kFontQUniqueId:
      // FontQUnique takes no modifiers; the unique number is looked up among Font tools.
      if (!NoModifiers(call)) return false;
      return UniqueToolNumberCall(call, kKindFont);
    default: return false;
  }
}

}  // namespace

void RegisterFontCalls() {
  // Procedures and functions both use ids 220..222; the kind passed keeps the two sets apart.
  RegisterBuiltins(kFontControlId, kFontSelectId, FontProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kStdFontId, kFontQUniqueId, FontFunction, BuiltinKind::kFunction);
}

}  // namespace mvn
