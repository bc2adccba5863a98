// The EXTERNAL statement: declares a routine of a library (or loads a
// library of custom controls), so that the program can call it by name.
//
//   EXTERNAL asLib CUSTOMCONTROLS
//   EXTERNAL asLib PROC name [(types)] [ALIAS entry]
//   EXTERNAL asLib FUNC name [(types)] AS type [ALIAS entry]
//
// The declared name becomes a procedure value whose source index is the
// negated position of the routine's EXTERNAL table entry.
#pragma once

#include "core/scanner.h"
#include "core/value.h"

namespace mvn {

// The statement routine (called at the EXTERNAL keyword); false after
// reporting.
bool ExternalStatement(ScannerState& state);

// Registers ExternalStatement with the executor.
void RegisterExternalStatement();

// Frees the EXTERNAL table entry of a procedure value that names an
// EXTERNAL routine (the symbol table's drop hook calls it when such a
// name is cleared or redefined); other values are left alone.
void DropExternalProcedure(const Value& value);

}  // namespace mvn
