// PROC and FUNC definitions (FUNCTION and SUB are the same keywords).
#pragma once

#include <string>
#include <vector>

#include "core/scanner.h"
#include "core/structured_stack.h"
#include "core/value.h"

namespace mvn {

enum ListFlag : std::uint8_t {
  kOpenParameters = 0x01,  // the parameter list ends with ".."
  kOpenModifiers = 0x02,   // the modifier list does
};

struct ParameterList {
  std::vector<std::string> parameters;
  std::vector<std::string> modifiers;
  std::uint8_t flags = 0;
};

// Parses "[( [names] [; names] )]" with the current token the one after
// the procedure's name, up to the end of the line. False when the text is
// not of that form (nothing reported).
bool ParseParameterList(ScannerState& state, ParameterList* list);

// A definition line as a call reads it before binding the parameters.
struct DefinitionLine {
  Token keyword = Token::kEndOfLine;  // kFunc or kProc; kEndOfLine when the line is not a definition
  std::string name;                   // the significant part of the name, as written
  ParameterList list;
};
// Parses "FUNC|PROC name [parameter list]" from the current token on, to the
// end of the line. Nothing is reported; a line of another form is left with
// the keyword kEndOfLine.
DefinitionLine ParseDefinitionLine(ScannerState& state);

// The definition statement: the procedure value is made, undefined until
// its END, and the body is skipped.
bool DefinitionStatement(ScannerState& state);
// END FUNC or END PROC closing a definition that was being read (its
// entry, still on the stack): the value becomes defined with the current
// source and the definition line, unless the definition stood in text that
// was being skipped.
void CloseDefinition(const BlockEntry& entry);

// Drops what a procedure value holds: its source reference.
void DropProcedure(Value& value);

}  // namespace mvn
