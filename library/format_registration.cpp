/*
 * Registers SetFormatProcedure and QFormatFunction as built-ins, and routes the PRINT, ROWPRINT,
 * LPRINT and LROWPRINT statements to PrintStatement.
 */
#include "library/format_registration.h"

#include "core/builtins.h"
#include "core/interpreter.h"
#include "library/format_builtins.h"
#include "library/print_statement.h"

namespace mvn {

void RegisterFormatLibrary() {
  RegisterBuiltins(kSetFormatId, kSetFormatId, SetFormatProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kQFormatId, kQFormatId, QFormatFunction, BuiltinKind::kFunction);
  for (Token keyword : {Token::kPrint, Token::kRowprint, Token::kLprint, Token::kLrowprint}) {
    RegisterStatement(keyword, PrintStatement);
  }
}

}  // namespace mvn
