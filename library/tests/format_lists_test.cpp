// The format lists, ValidateFormat, and the built-ins SetFormat and QFormat.
#include <array>
#include <string>
#include <vector>

#include "library/format_builtins.h"
#include "library/format_scan.h"
#include "library/format_validate.h"
#include "library/tests/format_fixture.h"

namespace mvn {
namespace {

class FormatListsTest : public FormatTest {
 protected:
  // FormatListEntry returns a negative length when there is no entry or when the entry does not
  // fit in size. size is passed apart from the 512-byte buffer so that the limit can be tested.
  static std::string Entry(ElementType type, int number, int size = 256) {
    std::array<char, 512> buffer;
    int length = FormatListEntry(type, number, buffer.data(), size);
    return length < 0 ? "<none>" : std::string(buffer.data(), static_cast<std::size_t>(length));
  }
  // Calls SetFormat with the variable and an optional format text.
  bool SetFormat(Value* variable, std::optional<std::string> format) {
    // The variable is argument 1 and the optional format string is argument 2. parameters (1 or 2)
    // tells the built-in whether a format was given.
    std::vector<Value*> arguments = {variable};
    if (format) arguments.push_back(StringValue(*format));
    BuiltinCall call;
    call.id = kSetFormatId;
    call.arguments = arguments.data();
    call.parameters = static_cast<int>(arguments.size());
    bool done = SetFormatProcedure(call);
    // StringValue leaves releasing to the caller, so the format scratch is released here after the
    // call.
    if (format) ReleaseValue(arguments[1]);
    return done;
  }
  std::string QFormat(Value* value) {
    Value* result = NewScratch();
    // The result starts as an integer 0. On success it is read back as a string, and "<failed>"
    // stands for a false return.
    result->SetInteger(0);
    BuiltinCall call;
    call.id = kQFormatId;
    call.arguments = &value;
    call.parameters = 1;
    call.result = result;
    std::string text = QFormatFunction(call) ? std::string(StringText(result->string)) : "<failed>";
    ReleaseValue(result);
    return text;
  }
  Value* RealVariable(std::string_view name, double x) {
    // Global gives a named variable from the symbol table. SetFormat refuses scratches, as
    // SetFormatRefusals shows.
    Value* v = Global(name);
    v->SetReal(x);
    return v;
  }
};

TEST_F(FormatListsTest, StartUpEntries) {
  EXPECT_EQ(Entry(ElementType::kAlpha, 0), "&");
  EXPECT_EQ(Entry(ElementType::kAlpha, 1), "&");
  // Each list holds only the entries from start-up: the alpha list ends at entry 1 and the real
  // list at 15. A negative number finds nothing.
  EXPECT_EQ(Entry(ElementType::kAlpha, 2), "<none>");
  EXPECT_EQ(Entry(ElementType::kReal, 3), "F8(W3 N2/D2)");
  EXPECT_EQ(Entry(ElementType::kInteger, 15), "##.####^^^^^");
  EXPECT_EQ(Entry(ElementType::kReal, 16), "<none>");
  EXPECT_EQ(Entry(ElementType::kDateTime, 2), "D(h1:m1:s1)");
  EXPECT_EQ(Entry(ElementType::kDateTime, -1), "<none>");
  // "F8(W3 N2/D2)" has 12 characters, so it needs a size of at least 13.
  EXPECT_EQ(Entry(ElementType::kReal, 3, 12), "<none>");  // as long as the buffer
  EXPECT_EQ(Entry(ElementType::kReal, 3, 13), "F8(W3 N2/D2)");
}

TEST_F(FormatListsTest, AddFormatFindsEqualEntriesFromOneOnOrAppends) {
  // "######.####" is also entry 0, but the search starts at entry 1, so it matches entry 1. "#.##"
  // is appended as 16 and found again on the second call. The trailing space makes "#.## " a
  // different text, so it becomes 17.
  EXPECT_EQ(AddFormat(ElementType::kReal, "######.####"), 1);
  EXPECT_EQ(AddFormat(ElementType::kReal, "#.##"), 16);
  EXPECT_EQ(AddFormat(ElementType::kReal, "#.##"), 16);
  EXPECT_EQ(AddFormat(ElementType::kReal, "#.## "), 17);  // compared exactly
  EXPECT_EQ(AddFormat(ElementType::kAlpha, "&"), 1);
  // A format that does not fit its type is reported and gives -1.
  EXPECT_EQ(AddFormat(ElementType::kDateTime, "##"), -1);
  EXPECT_NE(TakeErrors().find("Format does not match data type."), std::string::npos);
}

TEST_F(FormatListsTest, ResetRestoresDefaultsOrRebuilds) {
  ASSERT_TRUE(SetDefaultFormat(ElementType::kReal, "#.#"));
  ASSERT_TRUE(SetDefaultFormat(ElementType::kAlpha, "!"));
  EXPECT_EQ(AddFormat(ElementType::kReal, "#.##"), 16);
  // false puts back the defaults at entry 0 and keeps the appended entry 16. true rebuilds the
  // lists without it.
  ASSERT_TRUE(ResetFormatLists(false));
  EXPECT_EQ(Entry(ElementType::kReal, 0), "######.####");
  EXPECT_EQ(Entry(ElementType::kAlpha, 0), "&");
  EXPECT_EQ(Entry(ElementType::kReal, 16), "#.##");
  ASSERT_TRUE(ResetFormatLists(true));
  EXPECT_EQ(Entry(ElementType::kReal, 16), "<none>");
}

TEST_F(FormatListsTest, CheckFormatFindsTheFirstFieldsError) {
  struct Case {
    std::string format;
    ElementType type;
    int code;
  };
  const std::vector<Case> cases = {
      {"x = ##.##", ElementType::kReal, kFormatOk},
      {"##", ElementType::kInteger, kFormatOk},
      {"_#_&", ElementType::kReal, kFormatNoField},
      {"", ElementType::kAlpha, kFormatNoField},
      {"&", ElementType::kReal, kFormatTypeMismatch},
      {"D(D1", ElementType::kDateTime, kFormatParentheses},
      {"D(D1)", ElementType::kDateTime, kFormatOk},
      {"F10000(W1)", ElementType::kReal, kFormatOk},
      {"F10001(W1)", ElementType::kReal, kFormatDenominator},
      {"F8W1", ElementType::kReal, kFormatDenominator},
      {"F8(W1", ElementType::kReal, kFormatParentheses},
      {"P(99) P(100)", ElementType::kReal, kFormatOk},  // only the first field counts
      {"P(-100)", ElementType::kReal, kFormatPrecision},
      {"P(x)", ElementType::kReal, kFormatParentheses},
      {"P(2", ElementType::kReal, kFormatParentheses},
      {"\\abc\\", ElementType::kAlpha, kFormatOk},
  };
  // Only the first field is checked, so "P(99) P(100)" passes. The "_" in "_#_&" leaves no field,
  // and "F8W1" without a parenthesis counts as a missing denominator.
  for (const Case& c : cases) EXPECT_EQ(CheckFormat(c.format, c.type), c.code) << c.format;
}

// Both variables are bound to the one shared entry 16. Calling SetFormat without a format returns
// a to 0, the type default.
TEST_F(FormatListsTest, SetFormatBindsVariablesToSharedEntries) {
  Value* a = RealVariable("a", 1.5);
  Value* b = RealVariable("b", 2.5);
  ASSERT_TRUE(SetFormat(a, "#.##"));
  ASSERT_TRUE(SetFormat(b, "#.##"));
  EXPECT_EQ(ValueFormatNumber(a), 16);
  EXPECT_EQ(ValueFormatNumber(b), 16);
  EXPECT_EQ(Text(a, std::nullopt), "1.50");
  EXPECT_EQ(QFormat(a), "#.##");
  ASSERT_TRUE(SetFormat(a, std::nullopt));
  EXPECT_EQ(ValueFormatNumber(a), 0);
  EXPECT_EQ(QFormat(a), "######.####");
}

// After the rebuild the lists stop at 15, so a's entry 16 no longer exists and both QFormat and
// Text fall back to entry 0.
TEST_F(FormatListsTest, VariablesBeyondARebuiltListUseTheDefault) {
  Value* a = RealVariable("a", 1.5);
  ASSERT_TRUE(SetFormat(a, "#.##"));
  ASSERT_TRUE(ResetFormatLists(true));
  EXPECT_EQ(QFormat(a), "######.####");
  EXPECT_EQ(Text(a, std::nullopt), "     1.5000");
}

TEST_F(FormatListsTest, SetFormatRefusals) {
  RunProgram(2, "exe:main.mvn");
  Value* a = RealVariable("a", 1.5);
  Value* scratch = NewScratch();
  scratch->SetReal(1);
  struct Case {
    Value* variable;
    std::optional<std::string> format;
    std::string message;
  };
  // Only the scratch case expects the syntax line as well. The undefined global fails the same
  // test without it.
  const std::vector<Case> cases = {
      {scratch, "#.#", "ggvVar must be a defined data variable.\r\nSyntax: SetFormat(ggvVar [, asFormat])"},
      {Global("undefined"), "#.#", "ggvVar must be a defined data variable."},
      {a, "&", "Format does not match data type."},
      {a, "P(100)", "Precision out of range -99..99."},
  };
  for (const Case& c : cases) {
    ClearErrorState();
    EXPECT_FALSE(SetFormat(c.variable, c.format));
    EXPECT_NE(TakeErrors().find(c.message), std::string::npos) << c.message;
  }
  // None of the refusals changes a's format number.
  EXPECT_EQ(ValueFormatNumber(a), 0);
  ReleaseValue(scratch);
}

// A scratch has format 0, so QFormat gives the default of its type.
TEST_F(FormatListsTest, QFormatOfScratchesIsTheDefaultOfTheirType) {
  Value* text = StringValue("abc");
  EXPECT_EQ(QFormat(text), "&");
  ReleaseValue(text);
  Value* date = NewScratch();
  date->SetDateTime(2, 0);
  EXPECT_EQ(QFormat(date), "D(M1/D1/Y1)");
  ReleaseValue(date);
}

}  // namespace
}  // namespace mvn
