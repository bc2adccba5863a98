// Subscripts (element, shift, sub-range), assignment to an element and to a
// sub-range with growth, the array constructor and the conditional value.
#include <gtest/gtest.h>

#include <functional>

#include "core/element_engine.h"
#include "core/tests/element_fixture.h"

namespace mvn {
namespace {

// Adds helpers for operations called directly as functions that read their operands from the
// stack, and for assignments to named targets.
class ElementSubscriptsTest : public ElementTest {
 protected:
  // Pushes the operands and runs the operation; its result, or nullptr
  // after a failure (the stack is then cut back).
  Value* Run(const std::function<bool()>& operation, const std::vector<Value*>& operands) {
    for (Value* v : operands) EXPECT_TRUE(PushValue(v));
    // The operation takes its operands from the stack pushed just above and leaves its result
    // there.
    if (!operation()) {
      // Cuts to zero, not to a saved height, so callers must start with an empty stack.
      CutStack(0);
      return nullptr;
    }
    // Exactly one value is expected, the result, which also holds only if the stack was empty
    // before the push.
    EXPECT_EQ(StackHeight(), 1);
    return StackValue(0);
  }
  // Runs an assignment statement: "ok" or the messages it reported.
  std::string Assign(const std::function<bool()>& assignment, const std::vector<Value*>& operands) {
    for (Value* v : operands) EXPECT_TRUE(PushValue(v));
    const bool ok = assignment();
    // Messages also clears the error state, so each assignment is judged on its own reports.
    const std::string messages = Messages();
    // An assignment succeeds exactly when it reported nothing.
    EXPECT_EQ(ok, messages.empty());
    // A successful assignment consumes all its operands; a failed one leaves them on the stack for
    // CutStack to remove.
    EXPECT_EQ(StackHeight(), ok ? 0 : static_cast<int>(operands.size()));
    CutStack(0);
    return ok ? "ok" : messages;
  }

  // Copies a scratch into a global and releases the scratch, giving a named target. Assignments
  // refuse scratches, as the error test shows.
  static Value* Named(const char* name, Value* value) {
    Value* v = Global(name);
    CopyValue(value, v);
    ReleaseValue(value);
    return v;
  }
  // A global marked as a pointer, used to show that assignment refuses a target that is not data.
  static Value* Pointer(const char* name) {
    Value* v = Global(name);
    v->type = ElementType::kPointer;
    v->flags |= kValueDefined;
    return v;
  }
};

TEST_F(ElementSubscriptsTest, ElementsAreCopiedOutAsScalars) {
  struct Case {
    std::function<std::vector<Value*>()> operands;
    const char* expected;
  };
  // The index is rounded to the nearest whole number: on 3..6, 4 gives 20 and 4.5 gives 30. An
  // integer index works too, and alpha and date-time elements come out as scalars of their own
  // type.
  const Case cases[] = {
      {[] { return std::vector<Value*>{Reals(3, {10, 20, 30, 40}), Real(4)}; }, "20"},
      {[] { return std::vector<Value*>{Reals(3, {10, 20, 30, 40}), Real(4.5)}; }, "30"},
      {[] { return std::vector<Value*>{Reals(3, {10, 20, 30, 40}), Integer(6)}; }, "40"},
      {[] { return std::vector<Value*>{Texts(2, {"a", "b"}), Real(3)}; }, "\"b\""},
      {[] { return std::vector<Value*>{Dates(1, {{5, 6}}), Real(1)}; }, "5/6"},
  };
  for (const Case& c : cases) {
    // ArrayElement is passed as the operation itself; it reads the array and the index from the
    // stack.
    EXPECT_EQ(Show(Run(ArrayElement, c.operands())), c.expected);
    EXPECT_EQ(Messages(), "");
    CutStack(0);
  }
  // 2.4 rounds to 2, below the first index 3, and the message names the valid range.
  EXPECT_EQ(Show(Run(ArrayElement, {Reals(3, {10, 20, 30, 40}), Real(2.4)})), "failed");
  EXPECT_EQ(Messages(), "Subscript is out of range 3..6.");
  // The base of a subscript must be an array, so a scalar fails.
  EXPECT_EQ(Show(Run(ArrayElement, {Real(1), Real(1)})), "failed");
  EXPECT_EQ(Messages(), "Expecting an array.  Found real scalar.");
}

TEST_F(ElementSubscriptsTest, ShiftsMoveTheRangeAndDropIndicesBelowOne) {
  // A syntax line appended after some shift errors, joined by '|' in Messages.
  const char* syntax = "Syntax for array shift:  gvData[+/- rsShiftAmount]";
  struct Case {
    bool negative;
    double amount;
    const char* expected;
    std::string messages;
  };
  // A shift without the sign flag subtracts the amount from every index (3..6 by 2 gives 1..4),
  // and indices below one are dropped (by 4 leaves 1..2: 5 6). The flag adds instead (5..8), so a
  // negated -2 acts like +2. A shift of 6 drops every element and is reported as a bad element
  // count. The last index may reach 32767 (3 + 32761 = 32764..32767). An amount of 40000 is
  // rejected before any shift as outside -32768..32767.
  const Case cases[] = {
      {false, 2, "1..4: 3 4 5 6", ""},
      {false, 4, "1..2: 5 6", ""},
      {false, 5, "1..1: 6", ""},
      {false, 0, "3..6: 3 4 5 6", ""},
      {true, 2, "5..8: 3 4 5 6", ""},
      {true, -2, "1..4: 3 4 5 6", ""},
      {false, 6, "failed", "Number of elements is out of range 1..8189."},
      {false, 7, "failed", "Shift amount is out of range 1..6."},
      // The last index may not pass 32767.
      {true, 32761, "32764..32767: 3 4 5 6", ""},
      {true, 32762, "failed", "Shift amount is out of range -32761..6."},
      {false, -32768, "failed", "Shift amount is out of range -32761..6."},
      {false, 40000, "failed", std::string("Number is out of range -32768..32767.|") + syntax},
  };
  for (const Case& c : cases) {
    // A fresh array per case, since a failed shift is cut from the stack with the other operands.
    Value* a = Reals(3, {3, 4, 5, 6});
    EXPECT_EQ(Show(Run([&] { return ShiftArray(c.negative); }, {a, Real(c.amount)})), c.expected) << c.amount;
    EXPECT_EQ(Messages(), c.messages) << c.amount;
    CutStack(0);
  }
  Value* a = Named("a", Texts(3, {"c", "d", "e", "f"}));
  // A named alpha array shifted by 4 keeps only "e" and "f", now at 1..2.
  EXPECT_EQ(Show(Run([] { return ShiftArray(false); }, {a, Real(4)})), "1..2: \"e\" \"f\"");
  CutStack(0);
  EXPECT_EQ(Show(Run([] { return ShiftArray(false); }, {a, Real(1)})), "2..5: \"c\" \"d\" \"e\" \"f\"");
  CutStack(0);
  // The shifts produced new values; the named array still has its range 3..6.
  EXPECT_EQ(Show(a), "3..6: \"c\" \"d\" \"e\" \"f\"");
  // A scalar base fails with the same message as an element subscript, followed by the shift
  // syntax line.
  EXPECT_EQ(Show(Run([] { return ShiftArray(true); }, {Real(1), Real(1)})), "failed");
  EXPECT_EQ(Messages(), std::string("Expecting an array.  Found real scalar.|") + syntax);
}

TEST_F(ElementSubscriptsTest, SubRangesKeepTheirIndices) {
  const std::string syntax = "|Syntax for range of an array:  gvData[rsLow : rsHigh]";
  struct Case {
    double low;
    double high;
    const char* expected;
    std::string messages;
  };
  // The bounds are rounded (2.6 to 3, 6.4 to 6), and the result keeps the array's own indices, not
  // renumbered from one. A high bound past the last index names 3..6. A low bound above the high
  // one names first..high, here 3..4.
  const Case cases[] = {
      {4, 5, "4..5: 4 5", ""},
      {3, 3, "3..3: 3", ""},
      {2.6, 6.4, "3..6: 3 4 5 6", ""},
      {4, 7, "failed", "Range high is out of range 3..6." + syntax},
      {5, 4, "failed", "Range low is out of range 3..4." + syntax},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Run(ArrayRange, {Reals(3, {3, 4, 5, 6}), Real(c.low), Real(c.high)})), c.expected) << c.low;
    EXPECT_EQ(Messages(), c.messages) << c.low;
    CutStack(0);
  }
  // Alpha arrays are cut the same way and keep their indices.
  EXPECT_EQ(Show(Run(ArrayRange, {Texts(1, {"a", "b", "c"}), Real(2), Real(3)})), "2..3: \"b\" \"c\"");
  CutStack(0);
  // An alpha scalar is not an array, so the range fails with the range syntax line.
  EXPECT_EQ(Show(Run(ArrayRange, {Text("abc"), Real(1), Real(1)})), "failed");
  EXPECT_EQ(Messages(), "Expecting an array.  Found alpha scalar." + syntax);
}

TEST_F(ElementSubscriptsTest, AssignedElementsGrowTheArrayWithFillElements) {
  struct Case {
    const char* what;
    std::function<Value*()> target;
    std::function<std::vector<Value*>()> index_and_value;
    const char* expected;
  };
  // An index above the range grows it and fills the gap with zeros (2..4 set at 7 gives 2..7: 1 2
  // 3 0 0 1). An index below grows it downward. An integer value is stored into the real array. An
  // undefined or scalar target becomes a one-element array, with 2.5 rounded to 3. Gaps in date
  // arrays are filled with 0/0, and gaps in alpha arrays with empty strings.
  const Case cases[] = {
      {"above", [] { return Reals(2, {1, 2, 3}); }, [] { return std::vector<Value*>{Real(7), Real(1)}; },
       "2..7: 1 2 3 0 0 1"},
      {"below", [] { return Reals(3, {1, 2}); }, [] { return std::vector<Value*>{Real(1), Real(9)}; },
       "1..4: 9 0 1 2"},
      {"inside", [] { return Reals(1, {1, 2}); }, [] { return std::vector<Value*>{Real(2), Integer(5)}; },
       "1..2: 1 5"},
      {"undefined", [] { return NewScratch(); }, [] { return std::vector<Value*>{Real(5), Real(2)}; }, "5..5: 2"},
      {"scalar", [] { return Text("x"); }, [] { return std::vector<Value*>{Real(2.5), Real(1)}; }, "3..3: 1"},
      {"dates", [] { return Dates(1, {{5, 6}}); }, [] { return std::vector<Value*>{Real(3), Date(7, 8)}; },
       "1..3: 5/6 0/0 7/8"},
      {"alphas", [] { return Texts(2, {"b"}); }, [] { return std::vector<Value*>{Real(4), Text("d")}; },
       "2..4: \"b\" \"\" \"d\""},
      {"alphas below", [] { return Texts(2, {"b"}); }, [] { return std::vector<Value*>{Real(1), Text("a")}; },
       "1..2: \"a\" \"b\""},
  };
  for (const Case& c : cases) {
    // Every case overwrites the same global "a" through Named.
    Value* a = Named("a", c.target());
    std::vector<Value*> operands = c.index_and_value();
    // The target goes on the stack first, below the index and the value.
    operands.insert(operands.begin(), a);
    EXPECT_EQ(Assign(AssignElement, operands), "ok") << c.what;
    EXPECT_EQ(Show(a), c.expected) << c.what;
  }
}

TEST_F(ElementSubscriptsTest, ElementAssignmentErrors) {
  const std::string syntax = "|Syntax for assignment to element:  gvData[rsIndex] = gsData";
  Value* a = Named("a", Reals(1, {1}));
  Value* array = Reals(1, {1, 2});
  // Indices must lie in 1..32767, so 0 fails here and 32768 on the next line.
  EXPECT_EQ(Assign(AssignElement, {a, Real(0), Real(1)}), "Index is out of range 1..32767." + syntax);
  EXPECT_EQ(Assign(AssignElement, {a, Real(32768), Real(1)}), "Index is out of range 1..32767." + syntax);
  // Only a scalar may be assigned to an element; the message describes the array that was given.
  EXPECT_EQ(Assign(AssignElement, {a, Real(1), array}),
            "Expecting a scalar.  Found " + DescribeValue(array) + "." + syntax);
  // A type mismatch is reported without the syntax line.
  EXPECT_EQ(Assign(AssignElement, {a, Real(1), Text("x")}), "Type mismatch in assignment to element of array.");
  // Index 8190 would make 1..8190, one more than the 8189 elements allowed.
  EXPECT_EQ(Assign(AssignElement, {a, Real(8190), Real(1)}), "Number of elements is out of range 1..8189.");
  // None of the failed assignments changed the target.
  EXPECT_EQ(Show(a), "1..1: 1");
  Value* scratch = Real(3);
  // A scratch cannot be an assignment target.
  EXPECT_EQ(Assign(AssignElement, {scratch, Real(1), Real(1)}),
            "Unable to change scratch: " + DescribeValue(scratch) + ".");
  Value* p = Pointer("p");
  // A pointer variable is not data and is refused.
  EXPECT_EQ(Assign(AssignElement, {p, Real(1), Real(1)}), "Unable to change non-data: " + DescribeValue(p) + ".");
}

TEST_F(ElementSubscriptsTest, SubRangeAssignmentTakesElementsInOrder) {
  struct Case {
    const char* what;
    std::function<Value*()> target;
    std::function<std::vector<Value*>()> range_and_value;
    const char* expected;
  };
  // A scalar value fills every index of the range, and gaps are filled as for element assignment.
  // An array source gives its elements in order whatever its own indices, so 10..11 lands at 1..2.
  // An overlapping range replaces only its own part (2..4 over 1..3 gives 1 7 8 9). An undefined
  // or scalar target is replaced by a new array of the value's type. The largest span, 1..8189, is
  // allowed; its expected text is null, so it is not shown.
  const Case cases[] = {
      {"gap above", [] { return Reals(2, {1, 2}); },
       [] { return std::vector<Value*>{Real(6), Real(7), Real(9)}; }, "2..7: 1 2 0 0 9 9"},
      {"gap below, indices of the source ignored", [] { return Reals(5, {5, 6}); },
       [] { return std::vector<Value*>{Real(1), Real(2), Reals(10, {7, 8})}; }, "1..6: 7 8 0 0 5 6"},
      {"overlap", [] { return Reals(1, {1, 2, 3}); },
       [] { return std::vector<Value*>{Real(2), Real(4), Reals(1, {7, 8, 9})}; }, "1..4: 1 7 8 9"},
      {"undefined", [] { return NewScratch(); }, [] { return std::vector<Value*>{Real(3), Real(4), Integer(1)}; },
       "3..4: 1 1"},
      {"scalar replaced", [] { return Real(3); },
       [] { return std::vector<Value*>{Real(2), Real(3), Text("x")}; }, "2..3: \"x\" \"x\""},
      {"dates", [] { return Dates(2, {{1, 1}}); },
       [] { return std::vector<Value*>{Real(4), Real(4), Date(9, 9)}; }, "2..4: 1/1 0/0 9/9"},
      {"alphas", [] { return Texts(1, {"a", "b"}); },
       [] { return std::vector<Value*>{Real(4), Real(5), Texts(1, {"d", "e"})}; }, "1..5: \"a\" \"b\" \"\" \"d\" \"e\""},
      {"largest span", [] { return Reals(1, {1}); },
       [] { return std::vector<Value*>{Real(8189), Real(8189), Real(2)}; }, nullptr},
  };
  for (const Case& c : cases) {
    Value* a = Named("a", c.target());
    std::vector<Value*> operands = c.range_and_value();
    operands.insert(operands.begin(), a);
    EXPECT_EQ(Assign(AssignSubrange, operands), "ok") << c.what;
    // A null expectation means only success is checked, which avoids printing 8189 elements.
    if (c.expected != nullptr) {
      EXPECT_EQ(Show(a), c.expected) << c.what;
    }
  }
}

TEST_F(ElementSubscriptsTest, AnArrayAssignedToItsOwnSubRangeIsReadBeforeItIsWritten) {
  Value* a = Named("a", Reals(1, {1, 2, 3}));
  // Assigning a (1..3) to its own 2..4 gives 1 1 2 3, so the source was read in full before any
  // element was written. Writing in place would have spread the first value: 1 1 1 1.
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(2), Real(4), a}), "ok");
  EXPECT_EQ(Show(a), "1..4: 1 1 2 3");
  Value* b = Named("b", Reals(2, {1, 2, 3}));
  // b at 2..4 with its elements sent to 1..3 takes 1 2 3 there and keeps its old 3 at index 4.
  EXPECT_EQ(Assign(AssignSubrange, {b, Real(1), Real(3), b}), "ok");
  EXPECT_EQ(Show(b), "1..4: 1 2 3 3");
  Value* t = Named("t", Texts(1, {"a", "b"}));
  // Alpha arrays copy themselves the same way: "a" "b" into 2..3 keeps "a" at 1.
  EXPECT_EQ(Assign(AssignSubrange, {t, Real(2), Real(3), t}), "ok");
  EXPECT_EQ(Show(t), "1..3: \"a\" \"a\" \"b\"");
  Value* n = Named("n", Real(5));
  // A scalar assigned to a range of itself becomes an array repeating its old value.
  EXPECT_EQ(Assign(AssignSubrange, {n, Real(1), Real(2), n}), "ok");
  EXPECT_EQ(Show(n), "1..2: 5 5");
  Value* s = Named("s", Text("ab"));
  EXPECT_EQ(Assign(AssignSubrange, {s, Real(1), Real(2), s}), "ok");
  EXPECT_EQ(Show(s), "1..2: \"ab\" \"ab\"");
}

TEST_F(ElementSubscriptsTest, SubRangeAssignmentErrors) {
  const std::string syntax = "|Syntax for assignment to subrange:  gvData[rsLow : rsHigh] = ggData";
  Value* a = Named("a", Reals(1, {1}));
  // An undefined value cannot be the source of a subrange assignment.
  Value* undefined = NewScratch();
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(1), Real(1), undefined}),
            "Expecting data value(s).  Found " + DescribeValue(undefined) + "." + syntax);
  // The low index must be at least 1.
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(0), Real(1), Real(1)}), "Low index is out of range 1..32767." + syntax);
  // The high index must not be below the low one, so the message's range starts at the low index,
  // 5.
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(5), Real(4), Real(1)}), "High index is out of range 5..32767." + syntax);
  // The range 1..3 has three elements but the source has four, so the assignment fails without the
  // syntax line.
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(1), Real(3), Reals(1, {1, 2, 3, 4})}),
            "Range mismatch in assignment to subrange of array.");
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(1), Real(1), Text("x")}),
            "Type mismatch in assignment to subrange of array.");
  // Even a one-element range at 8190 would grow the array past the 8189-element limit.
  EXPECT_EQ(Assign(AssignSubrange, {a, Real(8190), Real(8190), Real(1)}),
            "Number of elements is out of range 1..8189.");
  // After all these failures the target still holds its one element.
  EXPECT_EQ(Show(a), "1..1: 1");
  // An undefined target is held to the same limit.
  Value* u = Global("u");
  // An undefined target asking for 10000 elements fails and stays undefined, for a real value
  // here.
  EXPECT_EQ(Assign(AssignSubrange, {u, Real(1), Real(10000), Real(0)}), "Number of elements is out of range 1..8189.");
  EXPECT_FALSE(u->IsDefined());
  Value* t = Global("t");
  // The same holds for an alpha value.
  EXPECT_EQ(Assign(AssignSubrange, {t, Real(1), Real(10000), Text("x")}), "Number of elements is out of range 1..8189.");
  EXPECT_FALSE(t->IsDefined());
  // A scalar target is kept when the new array cannot be made.
  Value* n = Named("n", Real(4));
  // A scalar target keeps its old value when the array it would become is too large.
  EXPECT_EQ(Assign(AssignSubrange, {n, Real(1), Real(9000), Real(0)}), "Number of elements is out of range 1..8189.");
  EXPECT_EQ(Show(n), "4");
}

TEST_F(ElementSubscriptsTest, ConstructedArraysRunFromOne) {
  struct Case {
    std::function<std::vector<Value*>()> items;
    const char* expected;
  };
  // Items are joined in order, array items giving all their elements, and the result always runs
  // from 1. An integer becomes a real element. Mixing real and alpha fails, as does 8189 elements
  // plus one more.
  const Case cases[] = {
      {[] { return std::vector<Value*>{Real(1), Reals(4, {7, 8}), Real(2)}; }, "1..4: 1 7 8 2"},
      {[] { return std::vector<Value*>{Integer(3), Real(1.5)}; }, "1..2: 3 1.5"},
      {[] { return std::vector<Value*>{Text("a"), Texts(2, {"b", "c"})}; }, "1..3: \"a\" \"b\" \"c\""},
      {[] { return std::vector<Value*>{Date(1, 2), Dates(5, {{3, 4}})}; }, "1..2: 1/2 3/4"},
      {[] { return std::vector<Value*>{Real(1), Text("a")}; }, "failed"},
      {[] { return std::vector<Value*>{Reals(1, std::vector<double>(8189, 0.0)), Real(1)}; }, "failed"},
  };
  for (const Case& c : cases) {
    const std::vector<Value*> items = c.items();
    // ConstructArray is given the number of items on the stack, which here is also the number of
    // pushed values.
    EXPECT_EQ(Show(Run([&] { return ConstructArray(static_cast<int>(items.size())); }, items)), c.expected);
    CutStack(0);
  }
  // Messages was not read inside the loop, so the two failures' messages build up in the order
  // they were reported.
  EXPECT_EQ(Messages(), "Unable to construct with different data types.|Number of elements is out of range 1..8189.");
}

TEST_F(ElementSubscriptsTest, ConditionalValuesChooseElementByElement) {
  struct Case {
    const char* what;
    std::function<std::vector<Value*>()> operands;
    const char* expected;
  };
  // A nonzero condition picks the first choice and zero picks the second; an array condition picks
  // element by element. The result's range is the intersection of the array ranges: in "alpha
  // arrays", 1..2 and 2..3 leave 2..2, and the false choice gives "c". A scalar choice stands for
  // every element, as 0 does in "reals", giving 0 2 0.
  const Case cases[] = {
      {"true scalar", [] { return std::vector<Value*>{Real(2), Text("s"), Text("t")}; }, "\"s\""},
      {"false scalar", [] { return std::vector<Value*>{Integer(0), Text("s"), Text("t")}; }, "\"t\""},
      {"string choices", [] { return std::vector<Value*>{Reals(2, {1, 0}), Text("s"), Text("t")}; },
       "2..3: \"s\" \"t\""},
      {"alpha arrays", [] { return std::vector<Value*>{Real(0), Texts(1, {"a", "b"}), Texts(2, {"c", "d"})}; },
       "2..2: \"c\""},
      {"reals", [] { return std::vector<Value*>{Reals(1, {0, 1, 0}), Reals(1, {1, 2, 3}), Real(0)}; },
       "1..3: 0 2 0"},
      {"dates", [] { return std::vector<Value*>{Reals(1, {1, 0}), Date(1, 1), Dates(1, {{5, 5}, {6, 6}})}; },
       "1..2: 1/1 6/6"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Run(ConditionalValue, c.operands())), c.expected) << c.what;
    EXPECT_EQ(Messages(), "") << c.what;
    CutStack(0);
  }
  Value* x = Named("x", Reals(1, {1, 2}));
  // A named array is chosen as a whole for a true scalar condition.
  EXPECT_EQ(Show(Run(ConditionalValue, {Real(1), x, Real(0)})), "1..2: 1 2");
  CutStack(0);
  // The variable chosen from is unchanged.
  EXPECT_EQ(Show(x), "1..2: 1 2");

  // The condition must be real, so an alpha condition fails with the conditional syntax line.
  EXPECT_EQ(Show(Run(ConditionalValue, {Text("a"), Real(1), Real(2)})), "failed");
  EXPECT_EQ(Messages(),
            "Expecting a real scalar or array.  Found alpha scalar.|"
            "Syntax for conditional operator: gg = IF rvCondition THEN ggTrueVal ELSE ggFalseVal");
  // Both choices must have the same type.
  EXPECT_EQ(Show(Run(ConditionalValue, {Real(1), Real(1), Text("a")})), "failed");
  EXPECT_EQ(Messages(), "Result choices must be of the same type.");
  // Ranges 1..1 and 3..3 have no common index, so no result can be formed.
  EXPECT_EQ(Show(Run(ConditionalValue, {Reals(1, {1}), Real(1), Reals(3, {1})})), "failed");
  EXPECT_EQ(Messages(), "The valid ranges do not intersect.");
}

}  // namespace
}  // namespace mvn
