// The element routines of + and the relational operators for alphas.
#include <algorithm>

#include "core/alpha_array.h"
#include "core/element_engine.h"
#include "core/element_engine_internal.h"
#include "core/language_settings.h"
#include "core/strings.h"
#include "runtime/reporting.h"

namespace mvn {

// Compares bytes after masking each with CaseMask, so bits the mask clears are ignored on both
// sides. At the first differing byte the smaller one orders first; when one string is a prefix of
// the other, the shorter orders first, so "ab" comes before "abc". Returns -1, 0 or 1.
int CompareAlpha(std::string_view a, std::string_view b) {
  const unsigned char mask = CaseMask();
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int x = static_cast<unsigned char>(a[i]) & mask;
    const int y = static_cast<unsigned char>(b[i]) & mask;
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool CompareAlphaElements(ElementRequest& request) {
  const Value& a = *request.operands[0];
  const Value& b = *request.operands[1];
  double* out = ResultElements<double>(request);
  return ForEachElement(request, kMathChunk, [&](int k) {
    // An index outside a string array's valid range reads as empty.
    std::string_view x;
    std::string_view y;
    AlphaElement(a, request.first + k, x);
    AlphaElement(b, request.first + k, y);
    out[k] = RelationHolds(request.code, CompareAlpha(x, y)) ? 1.0 : 0.0;
  });
}

bool AddAlphas(ElementRequest& request) {
  const Value& a = *request.operands[0];
  const Value& b = *request.operands[1];
  // Concatenation works on single strings only; an array on either side is error 1213.
  if (a.IsArray() || b.IsArray()) return ReportError(1213);
  return ConcatStrings(*request.result, a.string, b.string);
}

}  // namespace mvn
