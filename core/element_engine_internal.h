// What the files of the element-wise engine share among themselves.
#pragma once

#include <cstdint>

#include "core/element_engine.h"
#include "core/value.h"

namespace mvn {

// Runs the element routine of an operator code (not 19); 1217 for a code or
// operand count no routine handles.
bool RunOperatorRoutine(ElementRequest& request);

// The element routine of the conditional operator (code 209).
bool ChooseElements(ElementRequest& request);

// The element routines of + and - and of the relational operators when an
// operand is an alpha or a date-time.
bool AddAlphas(ElementRequest& request);
bool CompareAlphaElements(ElementRequest& request);
bool AddDays(ElementRequest& request, int date_operand, int days_operand, double sign);
bool SubtractDates(ElementRequest& request);
bool CompareDateElements(ElementRequest& request);

// Whether a three-way comparison result satisfies relational operator `code`
// (34 <> 35 = 36 > 37 >= 38 < 39 <=).
bool RelationHolds(int code, int order);

// Integer form and real are one element type for every check of the engine.
ElementType DataType(const Value* value);

// The 8 bytes of a numeric scalar as an element stores them (integer form
// as a real).
std::uint64_t ScalarBits(const Value* value);

// Pops `count` operands and pushes `result`; the result is released when it
// cannot be pushed.
bool ReplaceOperands(int count, Value* result);

}  // namespace mvn
