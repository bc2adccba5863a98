// ApplyOperator itself: operand checks and their order, type errors of the
// operators, the element-routine interface of the element-wise functions,
// and the stop checks between chunks.
#include <gtest/gtest.h>

#include <functional>

#include "core/element_engine.h"
#include "core/tests/element_fixture.h"
#include "core/tokens.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

// Turns a token into the operator code that ApplyOperator takes.
constexpr int Op(Token token) { return static_cast<int>(token); }

class ElementEngineTest : public ElementTest {
 protected:
  void TearDown() override {
    // The function ids registered by these tests are unregistered, so no routine outlives its
    // test.
    for (int id : {5, 50, 60, 61}) RegisterElementFunction(id, nullptr);
    ElementTest::TearDown();
  }

  struct ErrorCase {
    const char* what;
    int code;
    std::function<std::vector<Value*>()> operands;
    const char* message;
  };

  // Applies the case's operator (an unregistered function id for code 19)
  // and checks its message and what is left on the stack: the operands when
  // the failure came before the element routine, nothing after it.
  void ExpectFailure(const ErrorCase& c, bool operands_kept) {
    const std::vector<Value*> operands = c.operands();
    for (Value* v : operands) ASSERT_TRUE(PushValue(v));
    const int count = static_cast<int>(operands.size());
    // An operator gets 256 times the operand count. A function gets 0x0107: one parameter above id
    // 7, which no test registers.
    EXPECT_FALSE(ApplyOperator(c.code, c.code == kFunctionOperator ? 0x0107 : 256 * count, count)) << c.what;
    EXPECT_EQ(Messages(), c.message) << c.what;
    // CutStack then empties the stack so the next case starts at height 0.
    EXPECT_EQ(StackHeight(), operands_kept ? count : 0) << c.what;
    CutStack(0);
  }

  // A fresh scratch has no defined flag, so it is an undefined operand.
  static Value* Undefined() { return NewScratch(); }
  static Value* Pointer() {
    // The value is defined but of pointer type, so it counts as non-data.
    Value* v = NewScratch();
    v->type = ElementType::kPointer;
    v->flags |= kValueDefined;
    return v;
  }
};

TEST_F(ElementEngineTest, OperandErrorsComeInTheirOrder) {
  // Checks run in this order: undefined, non-data, range intersection, string or date type. A
  // pointer before an undefined value still reports the undefined value. The ranges 1..3 and 5..7
  // do not meet.
  const ErrorCase cases[] = {
      {"undefined after non-data", Op(Token::kPlus), [] { return std::vector<Value*>{Pointer(), Undefined()}; },
       "Unable to operate on an undefined value."},
      {"non-data before disjoint ranges", Op(Token::kPlus),
       [] { return std::vector<Value*>{Reals(1, {1, 2, 3}), Pointer(), Reals(5, {1, 2, 3})}; },
       "Unable to operate on a non-data value."},
      {"disjoint ranges", Op(Token::kMultiply),
       [] { return std::vector<Value*>{Reals(1, {1, 2, 3}), Reals(5, {5, 6, 7})}; },
       "The valid ranges do not intersect."},
      {"disjoint ranges before a string operand", Op(Token::kMultiply),
       [] { return std::vector<Value*>{Texts(1, {"a", "b"}), Reals(5, {5, 6, 7})}; },
       "The valid ranges do not intersect."},
      {"string in *", Op(Token::kMultiply), [] { return std::vector<Value*>{Text("a"), Real(2)}; },
       "Unable to operate on a string or date."},
      {"date in ^", Op(Token::kPower), [] { return std::vector<Value*>{Date(10, 0), Real(2)}; },
       "Unable to operate on a string or date."},
      {"NOT of a string", Op(Token::kNot), [] { return std::vector<Value*>{Text("a")}; },
       "Unable to operate on a string or date."},
  };
  // These failures come before the element routine: the operands stay
  // for the executor to discard.
  for (const ErrorCase& c : cases) ExpectFailure(c, true);
}

TEST_F(ElementEngineTest, TypeErrorsOfTheOperators) {
  // Token 45 is no operator, and "+" given one operand is refused the same way. The function case
  // reaches the lookup of id 7 and finds no routine.
  const ErrorCase cases[] = {
      {"alpha + real", Op(Token::kPlus), [] { return std::vector<Value*>{Text("a"), Real(1)}; },
       "Unable to add an alpha and a non-alpha."},
      {"date + alpha", Op(Token::kPlus), [] { return std::vector<Value*>{Date(5, 0), Text("a")}; },
       "Unable to add an alpha and a non-alpha."},
      {"alpha array + string", Op(Token::kPlus), [] { return std::vector<Value*>{Texts(1, {"a"}), Text("b")}; },
       "Unable to add alpha arrays."},
      {"date + date", Op(Token::kPlus), [] { return std::vector<Value*>{Date(5, 0), Date(6, 0)}; },
       "Only a real can be added to a date-time."},
      {"alpha - alpha", Op(Token::kMinus), [] { return std::vector<Value*>{Text("a"), Text("b")}; },
       "Unable to operate on a string."},
      {"real - date", Op(Token::kMinus), [] { return std::vector<Value*>{Real(1), Date(6, 0)}; },
       "Unable to subtract a date from a real."},
      {"alpha = real", Op(Token::kEqual), [] { return std::vector<Value*>{Text("a"), Real(1)}; },
       "Relational operators can only compare items of the same type."},
      {"date < real array", Op(Token::kLess), [] { return std::vector<Value*>{Date(5, 0), Reals(1, {1})}; },
       "Relational operators can only compare items of the same type."},
      {"unknown operator", 45, [] { return std::vector<Value*>{Real(1), Real(2)}; }, "Not a valid operator."},
      {"+ with one operand", Op(Token::kPlus), [] { return std::vector<Value*>{Real(1)}; }, "Not a valid operator."},
      {"unregistered function", kFunctionOperator, [] { return std::vector<Value*>{Real(1)}; },
       "Not a valid function."},
  };
  // The element routine ran: the operands are released, nothing pushed.
  for (const ErrorCase& c : cases) ExpectFailure(c, false);
}

// What the element routine of a test function saw.
struct Seen {
  // Filled only by TenTimesPlus, and read after ApplyOperator returns.
  int function_id = -1;
  int operand_count = 0;
  int count = 0;
  std::uint16_t advance = 0;
  int first = 0;
  int last = 0;
  bool evaluating = false;
  bool overflow_to_infinity = false;
};
Seen seen;

// 10 x first operand + second operand, element by element.
bool TenTimesPlus(ElementRequest& request) {
  // The engine flags are recorded during the call. The test compares them with their values after
  // the call.
  seen = {request.function_id, request.operand_count, request.count, request.advance, request.first, request.last,
          EvaluatingElements(), OverflowToInfinity()};
  const ElementCursor<const double> a = OperandElements<const double>(request, 0);
  const ElementCursor<const double> b = OperandElements<const double>(request, 1);
  double* out = ResultElements<double>(request);
  // ForEachElement works through the elements in chunks of kSimpleChunk and checks for a stop
  // between chunks. It returns false if the run was stopped.
  return ForEachElement(request, kSimpleChunk, [&](int k) { out[k] = 10 * a[k] + b[k]; });
}

// The day number of a date-time operand plus a real.
bool DayPlus(ElementRequest& request) {
  const ElementCursor<const DateTimePayload> a = OperandElements<const DateTimePayload>(request, 0);
  const ElementCursor<const double> b = OperandElements<const double>(request, 1);
  double* out = ResultElements<double>(request);
  // The date chunk size lets date elements be checked for a stop at their own rate.
  return ForEachElement(request, kDateChunk, [&](int k) { out[k] = a[k].day + b[k]; });
}

bool LeaveUndefined(ElementRequest& request) {
  // Dropping the result without making another leaves it undefined. The engine reports that as
  // "Function returned undefined result."
  DropResultElements(request);
  return true;
}

// A routine with a result of its own shape: the elements 1..3.
bool OneTwoThree(ElementRequest& request) {
  // The engine's result is dropped and replaced by a new 1..3 array, whatever the operands'
  // ranges.
  DropResultElements(request);
  if (!MakeRealArray(request.result, 3)) return false;
  LockedElements<double> e(request.result->array);
  for (int i = 0; i < 3; ++i) e[i] = i + 1;
  return true;
}

TEST_F(ElementEngineTest, FunctionsGetAlignedCursorsAndTheEvaluatingFlag) {
  RegisterElementFunction(5, TenTimesPlus);
  // The names-table value carries the parameter count above the id.
  ASSERT_TRUE(PushValue(Reals(3, {1, 2, 3, 4})));
  ASSERT_TRUE(PushValue(Real(5)));
  // 0x0205 is two parameters above id 5. The result takes the array's range 3..6, and 10 × 1 + 5
  // gives 15.
  ASSERT_TRUE(ApplyOperator(kFunctionOperator, 0x0205, 2));
  EXPECT_EQ(Show(StackValue(0)), "3..6: 15 25 35 45");
  EXPECT_EQ(seen.function_id, 5);
  EXPECT_EQ(seen.operand_count, 2);
  EXPECT_EQ(seen.count, 4);
  EXPECT_EQ(seen.advance, 1);
  EXPECT_EQ(seen.first, 3);
  EXPECT_EQ(seen.last, 6);
  EXPECT_TRUE(seen.evaluating);
  EXPECT_TRUE(seen.overflow_to_infinity);
  EXPECT_FALSE(EvaluatingElements());
  // Both flags hold only while the routine runs.
  EXPECT_FALSE(OverflowToInfinity());
  CutStack(0);

  ASSERT_TRUE(PushValue(Real(2)));
  ASSERT_TRUE(PushValue(Reals(1, {1, 2, 3, 4})));
  ASSERT_TRUE(ApplyOperator(kFunctionOperator, 0x0205, 2));
  // 10 × 2 + 1 = 21. The advance values seen match one bit per array operand: 1 when the first
  // operand is the array, 2 when the second is.
  EXPECT_EQ(Show(StackValue(0)), "1..4: 21 22 23 24");
  EXPECT_EQ(seen.advance, 2);
  CutStack(0);
}

TEST_F(ElementEngineTest, FunctionIdsAboveFiftyNineRefuseStringsAndDates) {
  RegisterElementFunction(50, DayPlus);
  RegisterElementFunction(61, TenTimesPlus);
  RegisterElementFunction(60, OneTwoThree);
  ASSERT_TRUE(PushValue(Date(1, 0)));
  // 0x013D is id 61, which refuses the date before the routine runs.
  EXPECT_FALSE(ApplyOperator(kFunctionOperator, 0x013D, 1));
  EXPECT_EQ(Messages(), "Unable to operate on a string or date.");
  CutStack(0);
  // A date-time function takes them.
  ASSERT_TRUE(PushValue(Dates(2, {{10, 5}, {20, 5}})));
  ASSERT_TRUE(PushValue(Real(0.5)));
  // 0x0232 is id 50: the days 10 and 20, each plus 0.5.
  EXPECT_TRUE(ApplyOperator(kFunctionOperator, 0x0232, 2));
  EXPECT_EQ(Show(StackValue(0)), "2..3: 10.5 20.5");
  CutStack(0);
  // A routine may give the result a shape of its own, even from arrays.
  ASSERT_TRUE(PushValue(Reals(4, {1, 2})));
  // The 4..5 operand would give a result range of 4..5, but id 60 makes its own range of 1..3.
  EXPECT_TRUE(ApplyOperator(kFunctionOperator, 0x013C, 1));
  EXPECT_EQ(Show(StackValue(0)), "1..3: 1 2 3");
  CutStack(0);
}

TEST_F(ElementEngineTest, EveryOperandIsInspectedButOnlyFifteenGetCursors) {
  RegisterElementFunction(5, TenTimesPlus);
  for (int i = 0; i < 16; ++i) ASSERT_TRUE(PushValue(Reals(1, {1, 2})));
  ASSERT_TRUE(PushValue(Undefined()));
  // 0x0F05 declares 15 parameters while 17 operands are pushed, and the undefined seventeenth
  // operand is still found.
  EXPECT_FALSE(ApplyOperator(kFunctionOperator, 0x0F05, 17));
  EXPECT_EQ(Messages(), "Unable to operate on an undefined value.");
  CutStack(0);

  for (int i = 0; i < 16; ++i) ASSERT_TRUE(PushValue(Reals(1, {1, 2})));
  ASSERT_TRUE(PushValue(Reals(2, {7, 8})));
  ASSERT_TRUE(ApplyOperator(kFunctionOperator, 0x0F05, 17));
  // The range is the intersection with the seventeenth operand too.
  EXPECT_EQ(Show(StackValue(0)), "2..2: 22");
  EXPECT_EQ(seen.advance, 0x7FFF);
  CutStack(0);
}

TEST_F(ElementEngineTest, ARoutineThatLeavesNoResultIsReported) {
  RegisterElementFunction(5, LeaveUndefined);
  ASSERT_TRUE(PushValue(Reals(1, {1, 2})));
  EXPECT_FALSE(ApplyOperator(kFunctionOperator, 0x0105, 1));
  EXPECT_EQ(Messages(), "Function returned undefined result.");
  // The operands are released even though the routine failed afterwards.
  EXPECT_EQ(StackHeight(), 0);
}

TEST_F(ElementEngineTest, NothingStaysLockedAndScratchesAreGivenBack) {
  Value* x = Reals(1, {1, 2, 3}, Global("x"));
  const int symbols = SymbolsInUse();
  ASSERT_NE(Apply(Op(Token::kPlus), {x, Reals(2, {1, 1})}), nullptr);
  // No block is left locked after the operation, neither the operand's nor the result's.
  EXPECT_EQ(BlockLockCount(x->array.block), 0);
  EXPECT_EQ(BlockLockCount(StackValue(0)->array.block), 0);
  CutStack(0);
  // Cutting the result returns the symbol count to its value before the operation, and x is left
  // unchanged.
  EXPECT_EQ(SymbolsInUse(), symbols);
  EXPECT_EQ(Show(x), "1..3: 1 2 3");
}

// A program that runs and can be stopped: the pump counts the stop checks
// and can confirm the abort.
class StoppableRunner : public ProgramRunner {
 public:
  bool PrepareCommand(int, std::string_view, bool) override { return true; }
  bool RunPrepared() override { return true; }
  void DropCallFrames() override {}
  int CallDepth() override { return 0; }
  SourceLocation CurrentLocation() override { return {1, "T"}; }
  void ResetExecutor() override {}
};

class ElementStopTest : public ElementTest {
 protected:
  void SetUp() override {
    ElementTest::SetUp();
    ResetRunControl();
    SetProgramRunner(&runner);
    RunControlHooks hooks;
    // Each tick is 100 later than the last, so time always moves forward between checks.
    hooks.tick_count = [this] { return ticks += 100; };
    hooks.pump_messages = [this](bool) {
      ++pumps;
      // The abort is raised inside the pump call numbered abort_at, as a user's stop would arrive.
      if (pumps == abort_at) AbortRun();
      return true;
    };
    SetRunControlHooks(hooks);
    // The run must be entered, or the engine makes no stop checks.
    ASSERT_TRUE(EnterRun());
  }
  void TearDown() override {
    // The run is left before run control is reset.
    LeaveRun();
    ResetRunControl();
    ElementTest::TearDown();
  }

  StoppableRunner runner;
  std::uint32_t ticks = 0;
  int pumps = 0;
  int abort_at = -1;
};

TEST_F(ElementStopTest, ChunkSizesSetHowOftenTheUserCanStop) {
  // Each case applies one operation to 4500 elements and counts the pump calls: one for each chunk
  // boundary, plus the one after the operation. A larger count means a smaller chunk.
  constexpr int n = 4500;
  const std::vector<double> reals(n, 1.0);
  const std::vector<DateTimePayload> dates(n, DateTimePayload{100, 0});
  const std::vector<std::string> texts(n, "a");
  struct Case {
    const char* what;
    int code;
    std::function<std::vector<Value*>()> operands;
    int checks;  // between chunks, and one after the operation
  };
  const Case cases[] = {
      {"real +", Op(Token::kPlus), [&] { return std::vector<Value*>{Reals(1, reals), Real(1)}; }, 3},
      {"real <", Op(Token::kLess), [&] { return std::vector<Value*>{Reals(1, reals), Real(1)}; }, 3},
      {"real /", Op(Token::kDivide), [&] { return std::vector<Value*>{Reals(1, reals), Real(1)}; }, 5},
      {"real ^", Op(Token::kPower), [&] { return std::vector<Value*>{Reals(1, reals), Real(1)}; }, 5},
      {"real MOD", Op(Token::kMod), [&] { return std::vector<Value*>{Reals(1, reals), Real(1)}; }, 5},
      {"alpha =", Op(Token::kEqual), [&] { return std::vector<Value*>{Texts(1, texts), Text("a")}; }, 5},
      {"date +", Op(Token::kPlus), [&] { return std::vector<Value*>{Dates(1, dates), Real(1)}; }, 2},
      {"date <", Op(Token::kLess), [&] { return std::vector<Value*>{Dates(1, dates), Date(1, 1)}; }, 2},
      {"numeric IF", kConditionalOperator, [&] { return std::vector<Value*>{Reals(1, reals), Real(1), Real(2)}; }, 3},
      {"alpha IF", kConditionalOperator, [&] { return std::vector<Value*>{Reals(1, reals), Text("s"), Text("t")}; },
       30},
      {"scalars", Op(Token::kPlus), [&] { return std::vector<Value*>{Real(1), Real(1)}; }, 0},
  };
  for (const Case& c : cases) {
    pumps = 0;
    EXPECT_NE(Apply(c.code, c.operands()), nullptr) << c.what;
    EXPECT_EQ(pumps, c.checks) << c.what;
    CutStack(0);
  }
}

TEST_F(ElementStopTest, AStopBetweenChunksEndsTheOperation) {
  abort_at = 1;
  ASSERT_TRUE(PushValue(Reals(1, std::vector<double>(2500, 1.0))));
  ASSERT_TRUE(PushValue(Real(1)));
  // 256 × 2 is the two-operand multiply. The abort comes at the first check between chunks, so the
  // operation fails with the stack emptied and the error state set to aborted.
  EXPECT_FALSE(ApplyOperator(Op(Token::kMultiply), 512, 2));
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(StackHeight(), 0);
  EXPECT_EQ(CurrentErrorState(), ErrorState::kAborted);
}

TEST_F(ElementStopTest, TheLastStopCheckFollowsTheWholeOperation) {
  abort_at = 1;
  ASSERT_TRUE(PushValue(Reals(1, {1, 2})));
  ASSERT_TRUE(PushValue(Real(1)));
  // Two elements fit in one chunk, so the only check is the one after the operation. The abort
  // there still fails the operation and discards its result.
  EXPECT_FALSE(ApplyOperator(Op(Token::kMultiply), 512, 2));
  EXPECT_EQ(StackHeight(), 0);
}

}  // namespace
}  // namespace mvn
