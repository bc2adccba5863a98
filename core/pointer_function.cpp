#include "core/pointer_function.h"

#include "core/arguments.h"
#include "core/element_engine.h"

namespace mvn {
namespace {

// One real scalar in, a pointer value holding the number out.
bool PointerElements(ElementRequest& request) {
  const Value* operand = request.operands[0];
  if (!ExpectRealScalar(operand) || request.result->IsArray()) return false;
  request.result->real = operand->type == ElementType::kInteger ? operand->integer : operand->real;
  request.result->type = ElementType::kPointer;
  return true;
}

}  // namespace

void RegisterPointerFunction() { RegisterElementFunction(kPointerFunctionId, PointerElements); }

}  // namespace mvn
