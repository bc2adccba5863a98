/*
 * Registers the library with the core in one call. Each group registers its own routines, and
 * SHELL and INPUT are bound to their statement tokens directly.
 */
#include "library/register_library.h"

#include "core/interpreter.h"
#include "library/date_functions.h"
#include "library/format_registration.h"
#include "library/input_statement.h"
#include "library/numeric_register.h"
#include "library/shell_statement.h"
#include "library/string_functions.h"
#include "library/system_values.h"

namespace mvn {

void RegisterLibrary() {
  RegisterDateFunctions();
  RegisterFormatLibrary();
  RegisterNumericLibrary();
  RegisterStringFunctions();
  RegisterSystemValues();
  RegisterStatement(Token::kShell, ShellStatement);
  RegisterStatement(Token::kInput, InputStatement);
}

}  // namespace mvn
