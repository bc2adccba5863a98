/*
 * Runs EXTERNAL statements against the test library and checks what they record. Declare returns
 * the Error Log and adds a note when the statement's result disagrees with the log or the line was
 * not read to its end. EntryOf turns a declared name into its ExternalEntry through the procedure
 * value's negative source. Routine gives the address the dynamic loader holds for a routine of the
 * already loaded library, so the two can be compared. TearDown expects that clearing variables and
 * procedures leaves no EXTERNAL table.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <string>

#include "core/dll_table.h"
#include "core/external_declaration.h"
#include "core/external_declaration_table.h"
#include "core/tests/expression_fixture.h"
#include "core/tokens.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

// Declarations against the test library, which lies on the program path.
class ExternalDeclarationTest : public ExpressionTest {
 protected:
  void SetUp() override {
    ExpressionTest::SetUp();
    // With this hook, freeing a procedure value drops its external entry, which the
    // redeclare-and-clear test relies on.
    SetSymbolHooks({.drop_procedure = [](Value& value) { DropExternalProcedure(value); }});
    Runtime().search_path_with_runtime =
        std::filesystem::path(MVN_EXTERNAL_TEST_LIBRARY).parent_path().string();
  }
  void TearDown() override {
    ClearSymbols(kClearVariables | kClearProcedures);
    // No table may remain after the procedures are cleared, so every entry a test makes must
    // belong to one of its symbols.
    EXPECT_FALSE(ExternalTableExists());
    FreeAllLibraries();
    ResetRuntimeState();
    ExpressionTest::TearDown();
  }

  // Runs the statement; "" on success (the whole line read), else the
  // Error Log.
  std::string Declare(std::string_view text) {
    Scan(text);
    const bool done = ExternalStatement(state);
    std::string errors = TakeErrors();
    ClearErrorState();
    // A successful statement must also have read the whole line.
    if (done && state.token != Token::kEndOfLine) errors += "(line not read to its end)";
    // A true result with a logged error, or a false one with none, is reported as well.
    if (done != errors.empty()) errors += "(result disagrees with the Error Log)";
    return errors;
  }

  // The EXTERNAL entry behind a declared name.
  static ExternalEntry EntryOf(std::string_view name) {
    ExternalEntry entry;
    const Value* value = Find(name);
    EXPECT_TRUE(value != nullptr && value->IsDefined() && value->type == ElementType::kProcedure);
    if (value != nullptr) {
      // An external procedure's source is negative, and its negation is the number
      // ReadExternalEntry takes.
      EXPECT_TRUE(ReadExternalEntry(-value->procedure.source, entry));
    }
    return entry;
  }

  static void* Routine(const char* name) {
    // RTLD_NOLOAD gives a handle only when the library is already loaded, so this never loads it;
    // dlclose releases the reference just taken. The result is null when the library is not
    // loaded.
    void* library = dlopen(MVN_EXTERNAL_TEST_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    void* address = library != nullptr ? dlsym(library, name) : nullptr;
    if (library != nullptr) dlclose(library);
    return address;
  }

  // Entries record types as the token value cut to a byte.
  static constexpr auto kInteger = static_cast<std::uint8_t>(Token::kIntegerType);
};

TEST_F(ExternalDeclarationTest, MalformedDeclarationsAreReported) {
  const std::string syntax =
      "Syntax: EXTERNAL asLib {PROC | FUNC | CUSTOMCONTROLS} [name [(params)][AS type][ALIAS gsAlias]]\r\n";
  const std::string type = "Expecting a type (e.g. INTEGER, STRUCTURE rsSize, etc).\r\n";
  const std::string alias = "ALIAS requires a string or a real scalar.\r\n";
  Case cases[] = {
      {"EXTERNAL 5 PROC ExtAdd", syntax},
      {"EXTERNAL", syntax},
      {"EXTERNAL \"exttest\"", syntax},
      {"EXTERNAL \"exttest\" PROC", syntax},
      {"EXTERNAL \"exttest\" PROC 5", syntax},
      {"EXTERNAL \"exttest\" PROC ExtAdd AS INTEGER", syntax},
      {"EXTERNAL \"exttest\" PROC ExtAdd(INTEGER INTEGER)", syntax},
      {"EXTERNAL \"exttest\" PROC ExtAdd junk", syntax},
      {"EXTERNAL \"exttest\" FUNC ExtAdd(INTEGER, INTEGER)", "AS is required for EXTERNAL FUNC.\r\n"},
      {"EXTERNAL \"exttest\" FUNC ExtAdd AS POINTER", "AS POINTER not allowed.\r\n"},
      {"EXTERNAL \"exttest\" FUNC ExtAdd AS", type},
      {"EXTERNAL \"exttest\" PROC ExtAdd(INTEGER, Bogus)", type},
      {"EXTERNAL \"exttest\" PROC ExtAdd(STRUCTURE)", type},
      {"EXTERNAL \"exttest\" PROC ExtAdd(POINTER(4", type},
      {"EXTERNAL \"exttest\" PROC ExtAdd(POINTER(4)", syntax},
      {"EXTERNAL \"exttest\" PROC ExtAdd ALIAS", alias},
      {"EXTERNAL \"exttest\" PROC ExtAdd ALIAS {1, 2}", alias},
      {"EXTERNAL \"nothere\" PROC ExtAdd", "Unable to load DLL \"nothere\".\r\n"},
      {"EXTERNAL \"exttest\" PROC NoSuchRoutine", "Unable to find entry within DLL.\r\n"},
      {"EXTERNAL \"exttest\" PROC ExtAdd ALIAS 3", "Unable to find entry within DLL.\r\n"},
  };
  // Each malformed statement fails with its message, and the check below shows that no table is
  // made.
  for (const Case& c : cases) EXPECT_EQ(Declare(c.text), c.expected) << c.text;
  EXPECT_FALSE(ExternalTableExists());
}

TEST_F(ExternalDeclarationTest, MasksAndSizesOutOfRangeAreReported) {
  // A running program makes messages carry the line and the program name.
  RunProgram(4, "exe:main.mvn");
  // STRUCTURE sizes run 1..256 and POINTER masks run 0..62.
  EXPECT_EQ(Declare("EXTERNAL \"exttest\" PROC ExtAdd(STRUCTURE 0)"),
            "\r\nAt line 4 in \"exe:main.mvn\"\r\nrsSize is out of range 1..256.\r\n");
  EXPECT_EQ(Declare("EXTERNAL \"exttest\" PROC ExtAdd(INTEGER, POINTER(63))"),
            "\r\nAt line 4 in \"exe:main.mvn\"\r\nrsMask is out of range 0..62.\r\n");
  EXPECT_FALSE(ExternalTableExists());
}

TEST_F(ExternalDeclarationTest, AtMostThirtyOneParameters) {
  std::string types = "INTEGER";
  // kMaxExternalParameters types are accepted, 31 per the size check below, and one more is
  // refused with the message shown.
  for (int i = 1; i < kMaxExternalParameters; ++i) types += ", WORD";
  EXPECT_EQ(Declare("EXTERNAL \"exttest\" PROC ExtAdd(" + types + ")"), "");
  EXPECT_EQ(EntryOf("ExtAdd").parameters.size(), 31u);
  EXPECT_EQ(Declare("EXTERNAL \"exttest\" PROC ExtAdd(" + types + ", BYTE)"),
            "EXTERNAL's can have at most 32 parameters.\r\n");
}

TEST_F(ExternalDeclarationTest, ADeclaredFunctionRecordsItsRoutineAndTypes) {
  ASSERT_EQ(Declare("EXTERNAL \"exttest\" FUNC ExtAdd(INTEGER, INTEGER) AS INTEGER"), "");
  // The lower-case name finds ExtAdd, and its source is negative as for every EXTERNAL. A FUNC
  // gets kind 1, while the PROC seven below gets 0.
  const Value* value = Find("extadd");
  ASSERT_NE(value, nullptr);
  EXPECT_LT(value->procedure.source, 0);
  EXPECT_EQ(value->procedure.kind, 1);
  EXPECT_EQ(value->procedure.parameters, 2);
  EXPECT_EQ(value->procedure.modifiers, 0);
  const ExternalEntry entry = EntryOf("ExtAdd");
  EXPECT_EQ(entry.address, Routine("ExtAdd"));
  EXPECT_EQ(entry.result_type, kInteger);
  ASSERT_EQ(entry.parameters.size(), 2u);
  EXPECT_EQ(entry.parameters[0].type, kInteger);
}

TEST_F(ExternalDeclarationTest, AliasesPointersAndStructures) {
  // The library name differs from "exttest" in case and suffix, yet the loaded count below stays
  // 1.
  ASSERT_EQ(Declare("EXTERNAL \"EXTTEST.DLL\" PROC seven ALIAS \"EXTSEVEN\""), "");
  EXPECT_EQ(EntryOf("seven").address, Routine("EXTSEVEN"));
  EXPECT_EQ(Find("seven")->procedure.kind, 0);

  // The entry name is the declared name when no ALIAS is given; the
  // capitals of a name the library exports in capitals are found too.
  ASSERT_EQ(Declare("EXTERNAL \"exttest\" FUNC ExtSeven AS STRUCTURE 2 * 4"), "");
  ExternalEntry entry = EntryOf("ExtSeven");
  EXPECT_EQ(entry.address, Routine("EXTSEVEN"));
  EXPECT_EQ(entry.result_type, static_cast<std::uint8_t>(Token::kStructure));
  EXPECT_EQ(entry.result_size, 8);

  // A POINTER's mask and a STRUCTURE's size are both kept in the parameter's word; a POINTER
  // without a mask has 0 there.
  ASSERT_EQ(Declare("EXTERNAL \"exttest\" PROC p(POINTER(36), POINTER, STRUCTURE 256, REAL) ALIAS \"ExtAdd\""), "");
  entry = EntryOf("p");
  ASSERT_EQ(entry.parameters.size(), 4u);
  EXPECT_EQ(entry.parameters[0].word, 36);
  EXPECT_EQ(entry.parameters[1].word, 0);
  EXPECT_EQ(entry.parameters[2].word, 256);
  EXPECT_EQ(entry.parameters[3].type, static_cast<std::uint8_t>(Token::kRealType));
  // The three entries are seven, ExtSeven and p.
  EXPECT_EQ(ExternalEntryCount(), 3);
  EXPECT_EQ(LoadedLibraryCount(), 1);
}

TEST_F(ExternalDeclarationTest, RedeclaringOrClearingTheNameFreesItsEntry) {
  ASSERT_EQ(Declare("EXTERNAL \"exttest\" PROC r ALIAS \"ExtAdd\""), "");
  // Redeclaring r replaces its entry, so the count stays 1 and the address is the new alias's.
  ASSERT_EQ(Declare("EXTERNAL \"exttest\" FUNC r AS LONG ALIAS \"EXTSEVEN\""), "");
  EXPECT_EQ(ExternalEntryCount(), 1);
  EXPECT_EQ(EntryOf("r").address, Routine("EXTSEVEN"));
  // Freeing the symbol drops its entry through the hook, and with no entry left the table is gone.
  FreeSymbol(Find("r"));
  EXPECT_FALSE(ExternalTableExists());
}

TEST_F(ExternalDeclarationTest, ADataVariableOrAFamilyIsNotReplaced) {
  SetReal(Global("x"), 1);
  LookupMember(Global("fam"), "m", true);
  // The data variable keeps its type, and the family name is refused for a procedure.
  EXPECT_EQ(Declare("EXTERNAL \"exttest\" PROC x ALIAS \"ExtAdd\""), "x is already declared at this level.\r\n");
  EXPECT_EQ(Declare("EXTERNAL \"exttest\" PROC fam ALIAS \"ExtAdd\""),
            "Family names may not be used for procedures or functions.\r\n");
  EXPECT_EQ(Find("x")->type, ElementType::kReal);
  EXPECT_FALSE(ExternalTableExists());
}

TEST_F(ExternalDeclarationTest, CustomControlsLoadsTheLibraryOnly) {
  // CUSTOMCONTROLS loads the library without declaring anything, so no table appears; adding
  // "user.exe" leaves the loaded count at 1.
  EXPECT_EQ(Declare("EXTERNAL \"ExtTest\" CUSTOMCONTROLS"), "");
  EXPECT_EQ(Declare("EXTERNAL \"user.exe\" CUSTOMCONTROLS"), "");
  EXPECT_EQ(LoadedLibraryCount(), 1);
  EXPECT_FALSE(ExternalTableExists());
  // Any name after CUSTOMCONTROLS is a syntax error.
  EXPECT_EQ(Declare("EXTERNAL \"ExtTest\" CUSTOMCONTROLS extra"),
            "Syntax: EXTERNAL asLib {PROC | FUNC | CUSTOMCONTROLS} [name [(params)][AS type][ALIAS gsAlias]]\r\n");
}

}  // namespace
}  // namespace mvn
