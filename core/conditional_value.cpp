// IF c THEN a ELSE b inside an expression: element by element when any
// operand is an array.
#include <cstdint>
#include <vector>

#include "core/alpha_array.h"
#include "core/arguments.h"
#include "core/element_engine.h"
#include "core/element_engine_internal.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

inline constexpr int kConditionalSyntax = 1239;

// Numeric choices: 8 bytes copied per element, whatever they hold.
bool ChooseNumbers(ElementRequest& request) {
  const ElementCursor<const double> condition = OperandElements<const double>(request, 0);
  const ElementCursor<const std::uint64_t> yes = OperandElements<const std::uint64_t>(request, 1);
  const ElementCursor<const std::uint64_t> no = OperandElements<const std::uint64_t>(request, 2);
  request.result->type = DataType(request.operands[1]);
  std::uint64_t* out = ResultElements<std::uint64_t>(request);
  return ForEachElement(request, kSimpleChunk, [&](int k) { out[k] = condition[k] != 0.0 ? yes[k] : no[k]; });
}

// Alpha choices: the chosen strings, fetched one by one, make a new alpha
// array over the result's range.
bool ChooseStrings(ElementRequest& request) {
  const ElementCursor<const double> condition = OperandElements<const double>(request, 0);
  const Value& yes = *request.operands[1];
  const Value& no = *request.operands[2];
  std::vector<AlphaPiece> pieces(static_cast<std::size_t>(request.count));
  const bool walked = ForEachElement(request, kStringChunk, [&](int k) {
    std::string_view text;
    AlphaElement(condition[k] != 0.0 ? yes : no, request.first + k, text);
    pieces[static_cast<std::size_t>(k)] = AlphaPiece::Text(text, 1);
  });
  if (!walked) return false;
  const BlockHandle block = AlphaJoin(pieces);
  if (block == 0) return false;
  DropResultElements(request);
  Value& result = *request.result;
  result.type = ElementType::kAlpha;
  result.flags |= kValueDefined | kValueArray;
  result.array = {block, request.first, request.last};
  return true;
}

}  // namespace

bool ChooseElements(ElementRequest& request) {
  Value* const* operands = request.operands;
  if (!ExpectReal(operands[0])) return ReportError(kConditionalSyntax);
  if (DataType(operands[1]) != DataType(operands[2])) return ReportError(1240);
  if (!request.AnyArray()) {
    Value* chosen = operands[0]->real != 0.0 ? operands[1] : operands[2];
    DropResultElements(request);
    return CopyValue(chosen, request.result) != nullptr;
  }
  if (operands[1]->type == ElementType::kAlpha) return ChooseStrings(request);
  return ChooseNumbers(request);
}

bool ConditionalValue() { return ApplyOperator(kConditionalOperator, 768, 3); }

}  // namespace mvn
