// Token codes: the scanner's output and the codes by which the parser, the
// evaluator and the statements tell tokens apart.
//
// Keyword codes are also the class codes of their entries in the built-in
// names table. Codes 100 to 111 are never used by a token: a tokenized
// source uses those byte values for its line records.
#pragma once

#include <cstdint>

namespace mvn {

enum class Token : std::uint8_t {
  kMarker = 0,  // the names table entry "*/"
  kLeftParen = 1,
  kRightParen = 2,
  kComma = 3,
  kSemicolon = 4,     // starts the modifiers of a call
  kPeriod = 5,        // member access
  kLeftBracket = 6,   // subscript
  kRightBracket = 7,
  kColon = 8,         // subscript range
  kNumberSign = 9,    // Log number of PRINT
  kTwoPeriods = 10,   // variable parameter lists
  kLeftBrace = 11,    // array construction
  kRightBrace = 12,
  kSystemValue = 13,  // _HPxlPerInch and the like, only while tokenizing
  kEndOfLine = 14,    // the end of the text, an apostrophe, REM
  kInteger = 15,      // digits; named constants; system values
  kReal = 16,         // a decimal point or an exponent, or too large for an integer
  kString = 17,       // "text", "" standing for one double quote
  kName = 18,         // variable, family, member, program procedure or function
  kFunction = 19,     // built-in function (or a program FUNC, once resolved)
  kProcedure = 20,    // built-in procedure (or a program PROC, once resolved)
  kSetProc = 21,      // SetProc procedure

  // Keyword operators.
  kNot = 22,
  kIn = 23,   // postfix units
  kMm = 24,
  kPxl = 25,
  kPct = 26,
  // Operators.
  kPower = 27,         // ^
  kMultiply = 28,      // *
  kDivide = 29,        // /
  kIntDivide = 30,     // backslash
  kMod = 31,
  kPlus = 32,          // +
  kMinus = 33,         // -
  kNotEqual = 34,      // <>
  kEqual = 35,         // =
  kGreater = 36,       // >
  kGreaterEqual = 37,  // >=
  kLess = 38,          // <
  kLessEqual = 39,     // <=
  kAnd = 40,
  kOr = 41,
  kXor = 42,
  kEqv = 43,
  kImp = 44,

  // Type keywords of EXTERNAL declarations.
  kRealType = 50,  // REAL
  kLong = 51,
  kDword = 52,
  kIntegerType = 53,  // INTEGER
  kWord = 54,
  kChar = 55,
  kByte = 56,
  kPointer = 57,
  kStructure = 58,

  // Statement keywords.
  kEnd = 64,
  kIf = 65,
  kElse = 66,
  kElseIf = 67,
  kWhile = 68,
  kSelect = 69,
  kCase = 70,
  kLoop = 71,
  kFor = 72,
  kNext = 73,
  kFunc = 74,  // FUNC, FUNCTION
  kProc = 75,  // PROC, SUB
  kBeep = 80,
  kClear = 81,
  kExecute = 82,
  kExit = 83,
  kExport = 84,
  kExternal = 85,
  kIdle = 86,
  kInput = 87,
  kLflush = 88,
  kLocal = 89,
  kLprint = 90,
  kLrowprint = 91,
  kPrint = 92,
  kRandomize = 93,
  kReset = 94,
  kReturn = 95,
  kRowprint = 96,
  kRun = 97,
  kShell = 98,
  kStop = 99,

  // Other keywords.
  kAs = 112,
  kAlias = 113,
  kCustomControls = 114,
  kIs = 115,
  kMacro = 116,
  kProgram = 117,
  kQOptParam = 118,
  kQNOptParams = 119,
  kQOptMod = 120,
  kQNOptMods = 121,
  kQVar = 122,
  kStep = 123,
  kSystem = 124,
  kThen = 125,
  kTo = 126,
  kUsing = 127,

  // Operator codes of the prefix signs on the evaluator's operator stack;
  // the scanner never produces them.
  kNegate = 205,
  kUnaryPlus = 206,

  // A character that no token begins with, or a string without its
  // closing quote.
  kInvalid = 255,
};

// <> = > >= < <=
inline bool IsRelational(Token token) { return token >= Token::kNotEqual && token <= Token::kLessEqual; }

}  // namespace mvn
