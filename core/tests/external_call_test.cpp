/*
 * Calls routines of the external test library through EXTERNAL functions declared in SetUp, and
 * checks how each declared type converts arguments on the way in and results on the way out. SetUp
 * installs a drop_procedure hook and points the runtime search path at the library's directory
 * before declaring. TearDown clears the declared procedures before freeing the libraries and
 * resetting the runtime state.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/dll_table.h"
#include "core/external_declaration.h"
#include "core/external_declaration_table.h"
#include "core/pointer_function.h"
#include "core/tests/expression_fixture.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

// Calls of the test library's routines, one for each declared type.
class ExternalCallTest : public ExpressionTest {
 protected:
  void SetUp() override {
    ExpressionTest::SetUp();
    SetSymbolHooks({.drop_procedure = [](Value& value) { DropExternalProcedure(value); }});
    RegisterPointerFunction();
    Runtime().search_path_with_runtime =
        std::filesystem::path(MVN_EXTERNAL_TEST_LIBRARY).parent_path().string();
    for (const char* declaration : {
             "EXTERNAL \"exttest\" FUNC ExtEchoInteger(INTEGER) AS INTEGER",
             "EXTERNAL \"exttest\" FUNC ExtEchoWord(WORD) AS WORD",
             "EXTERNAL \"exttest\" FUNC WordAsInteger(WORD) AS INTEGER ALIAS \"ExtEchoWord\"",
             "EXTERNAL \"exttest\" FUNC ExtEchoLong(LONG) AS LONG",
             "EXTERNAL \"exttest\" FUNC ExtEchoDword(DWORD) AS DWORD",
             "EXTERNAL \"exttest\" FUNC ExtEchoChar(CHAR) AS CHAR",
             "EXTERNAL \"exttest\" FUNC ExtEchoByte(BYTE) AS BYTE",
             "EXTERNAL \"exttest\" FUNC ExtHalf(REAL) AS REAL",
             "EXTERNAL \"exttest\" FUNC ExtLength(POINTER(_Alpha + _Scalar)) AS LONG",
             "EXTERNAL \"exttest\" FUNC ExtDoubleIt(POINTER) AS LONG",
             "EXTERNAL \"exttest\" FUNC ExtUpper(POINTER) AS LONG",
             "EXTERNAL \"exttest\" FUNC ExtSumEight(STRUCTURE 8) AS LONG",
             "EXTERNAL \"exttest\" FUNC ExtIsNull(POINTER(_Real)) AS LONG",
             "EXTERNAL \"exttest\" FUNC ExtReverseEight(STRUCTURE 8) AS STRUCTURE 8",
         }) {
      Scan(declaration);
      // Setup stops at the first rejected declaration and prints its Error Log.
      ASSERT_TRUE(ExternalStatement(state)) << declaration << ": " << TakeErrors();
    }
  }
  void TearDown() override {
    ClearSymbols(kClearVariables | kClearProcedures);
    FreeAllLibraries();
    ResetRuntimeState();
    ExpressionTest::TearDown();
  }

  // For example, Refused(1, "is out of range") gives "Unable to pass parameter #1.  The parameter
  // is out of range.\r\n".
  static std::string Refused(int number, const char* why) {
    return std::string("Unable to pass parameter #") + std::to_string(number) + ".  The parameter " + why + ".\r\n";
  }
};

TEST_F(ExternalCallTest, NumbersConvertByTheirDeclaredTypes) {
  const std::string out_of_range = Refused(1, "is out of range");
  const std::string mismatch = Refused(1, "does not match the declared type");
  // Reals round to the nearest integer before the range check, so INTEGER takes 32767.4 as 32767.
  // WORD and BYTE keep only the low bits, so -1 becomes 65535 and 255, and 321 becomes 65.
  // WordAsInteger reads the same word routine as INTEGER, so 65535 comes back as -1. A DWORD
  // result of 2^31 or more comes back real.
  ExpectValues({
      {"ExtEchoInteger(32767.4)", "int 32767"},
      {"ExtEchoInteger(-32768.4)", "int -32768"},
      {"ExtEchoInteger(40000)", out_of_range},
      // The bounds are strict: 32767.5 would round to 32768.
      {"ExtEchoInteger(32767.5)", out_of_range},
      {"ExtEchoInteger(\"7\")", "Expecting a real scalar.  Found alpha scalar.\r\n" + mismatch},
      {"ExtEchoWord(65535)", "int 65535"},
      {"ExtEchoWord(-1)", "int 65535"},
      {"WordAsInteger(65535)", "int -1"},
      {"ExtEchoLong(2147483647.4)", "int 2147483647"},
      {"ExtEchoLong(-2147483648.4)", "int -2147483648"},
      {"ExtEchoLong(2147483647.5)", out_of_range},
      // DWORDs from 2^31 up keep their low 32 bits.
      {"ExtEchoDword(4294967295)", "real 4294967295"},
      {"ExtEchoDword(2147483648)", "real 2147483648"},
      {"ExtEchoDword(-1)", "real 4294967295"},
      {"ExtEchoDword(7)", "int 7"},
      {"ExtEchoChar(\"A\")", "int 65"},
      {"ExtEchoChar(\"\")", "int 0"},
      {"ExtEchoChar(-128)", "int -128"},
      {"ExtEchoChar(200)", out_of_range},
      {"ExtEchoChar(127.5)", out_of_range},
      {"ExtEchoByte(321)", "int 65"},
      {"ExtEchoByte(-1)", "int 255"},
      {"ExtHalf(3)", "real 1.5"},
      {"ExtHalf(\"x\")", "Expecting a real scalar.  Found alpha scalar.\r\n" + mismatch},
  });
}

TEST_F(ExternalCallTest, PointersAndStructuresAddressTheData) {
  // A STRUCTURE 8 argument takes "abcdefg" as its 7 letters plus the terminating zero;
  // ExtReverseEight's 8 bytes come back as an 8-character string starting with that zero.
  ExpectValues({
      {"ExtLength(\"hello\")", "int 5"},
      // A pointer value is an address as it is, whatever the kinds.
      {"ExtIsNull(POINTER(0))", "int 1"},
      {"ExtIsNull(3)", "int 0"},
      {"POINTER(\"x\")", "Unable to operate on a string or date.\r\n"},
      {"ExtLength(5)", "Expecting an alpha scalar.  Found real scalar.\r\n" +
                           Refused(1, "does not match the declared type")},
      {"ExtSumEight(\"abcdefg\")", "int " + std::to_string('a' + 'b' + 'c' + 'd' + 'e' + 'f' + 'g')},
      // A 3-character string holds 4 bytes, not 8.
      {"ExtSumEight(\"abc\")", Refused(1, "is out of range")},
      {"ExtReverseEight(\"abcdefg\")", std::string("string \0gfedcba", 15)},
  });
  // A real variable's own 8 bytes: the routine changes the variable.
  Value* x = Global("x");
  // x holds int 4, but the routine doubles it as a real and x reads back as real 8, so the integer
  // form is made real before its bytes are passed.
  x->SetInteger(4);
  EXPECT_EQ(ValueOf("ExtDoubleIt(x)"), "int 0");
  EXPECT_EQ(ValueOf("x"), "real 8");
  // A STRUCTURE gets a copy of a real's bytes: 8.0 is 0x4020000000000000.
  EXPECT_EQ(ValueOf("ExtSumEight(x)"), "int " + std::to_string(0x40 + 0x20));
  // Passing a copy leaves x unchanged.
  EXPECT_EQ(ValueOf("x"), "real 8");
  // A string's text, changed in place.
  Value* s = Global("s");
  SetString(s, "abc");
  EXPECT_EQ(ValueOf("ExtUpper(s)"), "int 0");
  EXPECT_EQ(ValueOf("s"), "string ABC");
}

TEST_F(ExternalCallTest, CallsThatCannotBeMade) {
  ExpectValues({
      {"ExtEchoLong(nothing)", Refused(1, "is undefined")},
      {"ExtEchoLong(1, 2)", "Expecting 1 parameters.\r\n"},
      {"ExtEchoLong(1; 2)", "Modifiers may not be used with EXTERNAL procedures or functions.\r\n"},
  });
}

}  // namespace
}  // namespace mvn
