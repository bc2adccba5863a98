// Argument lists and the dispatch of built-ins by their names-table value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/builtins.h"
#include "core/element_engine.h"
#include "core/tests/expression_fixture.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

// Ids for the built-ins that SetUp registers; kUnregisteredId is never registered, so dispatching
// to it fails as an unknown function or procedure.
constexpr int kRecorderId = 199;
constexpr int kFailingId = 198;
constexpr int kUnregisteredId = 255;
constexpr int kElementSumId = 99;
constexpr int kFormSetProcId = 155;

// Packs the parameter count above the id's eight bits, so an id must stay below 256. For example,
// NamesValue(2, kRecorderId) = 2 * 256 + 199 = 711. CallBuiltin checks that count, so 711 called
// with one argument gives "Expecting 2 parameters.", while a count of 15 accepts the first test's
// two parameters and modifier.
constexpr int NamesValue(int parameters, int id) { return (parameters << 8) | id; }

// What the recording built-in received last.
struct Received {
  bool called = false;
  bool function = false;
  int parameters = 0;
  int modifiers = 0;
  std::vector<std::string> arguments;
  std::string preset_result;
};
// Shared by Record and the tests, since Record's result only tells the dispatcher it succeeded;
// SetUp resets it so a call from one test is not seen by the next.
Received received;

// Copies each of the parameters + modifiers arguments in order, and an omitted one arrives as a
// null pointer. For a function it records the result the dispatcher prepared and then overwrites
// it with 42, which the first test finds on the stack.
bool Record(const BuiltinCall& call) {
  received.called = true;
  received.function = call.IsFunction();
  received.parameters = call.parameters;
  received.modifiers = call.modifiers;
  for (int i = 0; i < call.parameters + call.modifiers; ++i)
    received.arguments.push_back(call.arguments[i] ? expression_test::Describe(call.arguments[i]) : "omitted");
  if (call.IsFunction()) {
    received.preset_result = expression_test::Describe(call.result);
    call.result->SetInteger(42);
  }
  return true;
}

// Fails through ReportError, so the dispatcher's failure path and the Error Log text it leaves can
// be checked.
bool Fail(const BuiltinCall&) { return ReportError(1500); }

// Adds operand 0 and operand 1 element by element into the result; with (3, x) and x = 0.5 the
// single element is 3.5.
bool ElementSum(ElementRequest& request) {
  const auto a = OperandElements<double>(request, 0);
  const auto b = OperandElements<double>(request, 1);
  double* result = ResultElements<double>(request);
  return ForEachElement(request, kSimpleChunk, [&](int k) { result[k] = a[k] + b[k]; });
}

class ExpressionCallTest : public ExpressionTest {
 protected:
  void SetUp() override {
    ExpressionTest::SetUp();
    received = {};
    // kFormSetProcId is registered as a procedure, unlike the two function entries above it.
    RegisterBuiltins(kRecorderId, kRecorderId, Record);
    RegisterBuiltins(kFailingId, kFailingId, Fail);
    RegisterBuiltins(kFormSetProcId, kFormSetProcId, Record, BuiltinKind::kProcedure);
    RegisterElementFunction(kElementSumId, ElementSum);
  }
  void TearDown() override {
    // Unregistering with nullptr keeps later tests from dispatching to these handlers.
    RegisterBuiltins(kRecorderId, kRecorderId, nullptr);
    RegisterBuiltins(kFailingId, kFailingId, nullptr);
    RegisterBuiltins(kFormSetProcId, kFormSetProcId, nullptr, BuiltinKind::kProcedure);
    RegisterElementFunction(kElementSumId, nullptr);
    ExpressionTest::TearDown();
  }

  // Reads the argument list in `text` (what follows a called name) and
  // calls the built-in; the Error Log's text after a failure, else "".
  std::string Call(std::string_view text, int names_value, bool function,
                   CallSite site = CallSite::kExpression) {
    Scan(text);
    // The && keeps a failed parse from reaching CallBuiltin, so a parse error is reported without
    // any dispatch.
    if (ParseCallArguments(state, site) && CallBuiltin(names_value, function)) return "";
    return TakeErrors();
  }
};

TEST_F(ExpressionCallTest, ABuiltinGetsParametersModifiersAndAPresetResult) {
  // The leading comma leaves parameter 1 omitted, ';' starts the modifiers, and ')' ends the list
  // before "rest", which stays as the current token.
  EXPECT_EQ(Call("(, 2; \"m\") rest", NamesValue(15, kRecorderId), true), "");
  EXPECT_TRUE(received.function);
  EXPECT_EQ(received.parameters, 2);
  EXPECT_EQ(received.modifiers, 1);
  EXPECT_EQ(received.arguments, (std::vector<std::string>{"omitted", "int 2", "string m"}));
  EXPECT_EQ(received.preset_result, "int 0");
  // The argument list has made way for the result; the scan goes on after ")".
  ASSERT_EQ(StackHeight(), 1);
  EXPECT_EQ(Describe(StackValue()), "int 42");
  EXPECT_EQ(state.token, Token::kName);
}

TEST_F(ExpressionCallTest, ProcedureStatements) {
  EXPECT_EQ(Call("", NamesValue(0, kRecorderId), false, CallSite::kStatement), "");
  EXPECT_TRUE(received.called);
  EXPECT_FALSE(received.function);
  EXPECT_EQ(StackHeight(), 0);
  // A list holding only ';' gives no modifiers.
  EXPECT_EQ(Call("(;)", NamesValue(0, kRecorderId), false, CallSite::kStatement), "");
  EXPECT_EQ(received.modifiers, 0);
  EXPECT_EQ(Call("(1) x", NamesValue(1, kRecorderId), false, CallSite::kStatement), "Expecting end-of-line.\r\n");
  EXPECT_EQ(Call("x", NamesValue(1, kRecorderId), false, CallSite::kStatement),
            "Expecting parameter list or end-of-line.\r\n");
  // A statement has no expression around it to clear the operator stack.
  EXPECT_EQ(Call("(1, -", NamesValue(2, kRecorderId), false, CallSite::kStatement), "Invalid expression.\r\n");
  EXPECT_EQ(OperatorStackHeight(), 0);
  EXPECT_EQ(SyntaxDepth(), 0);
}

TEST_F(ExpressionCallTest, DispatchFailures) {
  struct Case {
    const char* text;
    int names_value;
    bool function;
    const char* error;
  };
  const Case cases[] = {
      {"(1)", NamesValue(2, kRecorderId), true, "Expecting 2 parameters.\r\n"},
      {"(1, 2)", NamesValue(15, kFailingId), true, "Unspecified error condition detected.\r\n"},
      {"(1)", NamesValue(1, kUnregisteredId), true, "Unknown function.\r\n"},
      {"(1)", NamesValue(1, kUnregisteredId), false, "Unknown procedure.\r\n"},
      {"(1; 2)", NamesValue(1, kElementSumId), true, "Unknown modifier(s).\r\n"},
      {"(1)", NamesValue(1, kElementSumId), false, "Unknown procedure.\r\n"},
      {"(1,,3)", NamesValue(15, kRecorderId), true, "Expecting expression after ','.\r\n"},
  };
  const int in_use = SymbolsInUse();
  for (const Case& c : cases) {
    // Each case cuts the stack and clears the error state afterwards, so the next case starts
    // clean.
    EXPECT_EQ(Call(c.text, c.names_value, c.function), c.error) << c.text;
    CutStack(0);
    ClearErrorState();
  }
  // No case got through to Record: the count mismatch and the parse error stop before it, and the
  // other ids lead elsewhere.
  EXPECT_FALSE(received.called);
  EXPECT_EQ(SymbolsInUse(), in_use);  // no result scratch left behind
}

TEST_F(ExpressionCallTest, AnElementFunctionTakesItsOperandsWithoutTheMarker) {
  SetReal(Global("x"), 0.5);
  // The element function's two operands are the literal 3 and the real variable x.
  EXPECT_EQ(Call("(3, x)", NamesValue(2, kElementSumId), true), "");
  ASSERT_EQ(StackHeight(), 1);
  EXPECT_EQ(Describe(StackValue()), "real 3.5");
}

TEST_F(ExpressionCallTest, WithoutAnArgumentListTheCallIsAnInternalError) {
  // No argument list was parsed first, so the dispatcher reports an internal error and Record is
  // never reached.
  EXPECT_FALSE(CallBuiltin(NamesValue(0, kRecorderId), true));
  EXPECT_NE(ErrorLog().find("Internal error F_Os5."), std::string::npos);
  EXPECT_FALSE(received.called);
}

TEST_F(ExpressionCallTest, SetProcStatementsTakeAProcedureOrAMacroName) {
  // Makes handler a defined procedure value, which FormSetProc passes on; Describe prints such a
  // value by its type number.
  Value* handler = Global("handler");
  handler->type = ElementType::kProcedure;
  handler->flags |= kValueDefined;
  handler->procedure = {1, 0, 0, 0, 0, 0};

  Scan("FormSetProc(handler)");
  EXPECT_TRUE(SetProcStatement(state));
  EXPECT_EQ(received.arguments, (std::vector<std::string>{"type 12"}));

  received = {};
  // The string expression is evaluated first, so Record receives the joined text, and the stack is
  // empty afterwards.
  Scan("FormSetProc(\"mac\" + \"ro\")");
  EXPECT_TRUE(SetProcStatement(state));
  EXPECT_EQ(received.arguments, (std::vector<std::string>{"string macro"}));
  EXPECT_EQ(StackHeight(), 0);

  // Text after the closing ')' fails the statement, and nothing is left on the operator stack.
  Scan("FormSetProc(handler) 1");
  EXPECT_FALSE(SetProcStatement(state));
  EXPECT_EQ(TakeErrors(), "Expecting end-of-line.\r\n");
  EXPECT_EQ(OperatorStackHeight(), 0);
}

}  // namespace
}  // namespace mvn
