// Between the transfer table and the program's variables: the variables a
// field names, the cells an export takes from them and the arrays an
// import makes of the cells.
#pragma once

#include <string_view>
#include <vector>

#include "core/value.h"
#include "files/transfer_table.h"

namespace mvn {

// A name a program could give a variable, or a family's member
// ("fam.member").
bool IsVariableName(std::string_view name);

// The variable (or family member, "fam.member") a name from a file or a
// template stands for, created when `create` is set. A name that cannot be
// a variable's reports 1447 "Invalid variable specification."; nullptr
// after reporting, or when the name is absent and not to be created.
Value* VariableOfName(std::string_view name, bool create, bool report);

// The variable's cells: its elements, or a scalar at element 1. With
// `formatted` each cell holds the element's text in the variable's own
// format (text files). False after reporting a formatting failure.
bool TakeCells(const Value* variable, bool formatted, TransferField& field);
// A field's type from its variable; integers count as reals.
CellType CellTypeOf(const Value* variable);

// Makes the variable what the field read: an array over the elements that
// received values (the gaps hold fill elements), or a scalar for a scalar
// field; the format text, when there is one, becomes its format. False
// after reporting.
bool StoreField(const TransferField& field, Value* variable);

}  // namespace mvn
