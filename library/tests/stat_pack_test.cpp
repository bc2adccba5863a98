/*
 * Tests StatPack and StatUnpack. StatPack keeps the nonzero (ON) elements of a switch array: their
 * indices go to member PI, the matching data values to PV, and the data's range ends to PSV and
 * PEV. StatUnpack rebuilds an array, either from such a family or from an index array and a data
 * array. Each place not named by an index is filled with zero or an empty string. The fixture's
 * Pack calls the procedure through the built-in table, and Packed joins the four members into one
 * string. Failures are judged by the logged messages.
 */
#include <gtest/gtest.h>

#include "library/numeric_ids.h"
#include "library/tests/numeric_fixture.h"

namespace mvn {
namespace {

class StatPackTest : public NumericTest {
 protected:
  // As a procedure, Builtin returns the first argument (the family) on success, so a non-null
  // result means the pack worked.
  bool Pack(Value* family, Value* switches, Value* data) {
    return Builtin(kStatPackId, false, {family, switches, data}) != nullptr;
  }
  // The false flag only looks the member up. PackFailures relies on this when it expects nullptr
  // for a member that was never made.
  Value* Member(Value* family, const char* name) { return LookupMember(family, name, false); }
  // "PI | PV | PSV | PEV" as Show writes them.
  std::string Packed(Value* family) {
    return Show(Member(family, "PI")) + " | " + Show(Member(family, "PV")) + " | " + Show(Member(family, "PSV")) +
           " | " + Show(Member(family, "PEV"));
  }
};

// The switches 0 1 0 1 keep indices 2 and 4 with values 6 and 8, and unpacking puts zeros back in
// the OFF places. For g, -1 counts as ON, so indices 3 and 5 survive. Text data unpacks with ""
// over the original range 3..5.
TEST_F(StatPackTest, PackKeepsTheOnElementsAndTheRange) {
  Value* f = Global("f");
  ASSERT_TRUE(Pack(f, Reals(1, {0, 1, 0, 1}), Reals(1, {5, 6, 7, 8})));
  EXPECT_EQ(Packed(f), "1..2: 2 4 | 1..2: 6 8 | int 1 | int 4");
  EXPECT_EQ(Show(Builtin(kStatUnpackId, true, {f})), "1..4: 0 6 0 8");

  Value* g = Global("g");
  ASSERT_TRUE(Pack(g, Reals(3, {2, 0, -1}), Texts(3, {"x", "y", "z"})));
  EXPECT_EQ(Packed(g), "1..2: 3 5 | 1..2: \"x\" \"z\" | int 3 | int 5");
  EXPECT_EQ(Show(Builtin(kStatUnpackId, true, {g})), "3..5: \"x\" \"\" \"z\"");
  EXPECT_EQ(Messages(), "");
}

TEST_F(StatPackTest, PackMayReadMembersItReplaces) {
  Value* f = Global("f");
  ASSERT_TRUE(Pack(f, Reals(1, {1, 1, 1, 1}), Reals(1, {5, 6, 7, 8})));
  // Both inputs are members of the family being packed.
  ASSERT_TRUE(Pack(f, Member(f, "PV"), Member(f, "PV")));
  // The old PV (5 6 7 8) serves as both switches and data. Every element is nonzero, so PI becomes
  // 1..4 and PV keeps its values.
  EXPECT_EQ(Packed(f), "1..4: 1 2 3 4 | 1..4: 5 6 7 8 | int 1 | int 4");
  // The data is now the old PI (1 2 3 4), so packing elements 2 and 4 stores 2 and 4 as both PI
  // and PV.
  ASSERT_TRUE(Pack(f, Reals(1, {0, 1, 0, 1}), Member(f, "PI")));
  EXPECT_EQ(Packed(f), "1..2: 2 4 | 1..2: 2 4 | int 1 | int 4");
  EXPECT_EQ(Messages(), "");
}

TEST_F(StatPackTest, PackFailures) {
  Value* f = Global("f");
  struct Case {
    Value* family;
    Value* switches;
    Value* data;
    const char* message;
  };
  const Case cases[] = {
      {f, Real(1), Reals(1, {1}), "Expecting a real array.  Found real scalar.|Syntax: StatPack(fResult, rvSwitch, gvData)"},
      {f, Reals(1, {1}), Real(1), "Expecting an array.  Found real scalar.|Syntax: StatPack(fResult, rvSwitch, gvData)"},
      {f, Reals(1, {1, 1}), Reals(2, {1, 1}), "StatPack's rvSwitch and gvData must have the same range."},
      {f, Reals(1, {0, 0}), Reals(1, {1, 1}), "Unable to StatPack when rvSwitch has no ON elements."},
      {Real(2), Reals(1, {1}), Reals(1, {1}), "Expecting a family name.  Found real scalar.|Unable to create member .PI."},
  };
  // All cases pack into f or a scalar and fail, so f never gains PI. This shows that a failed pack
  // creates no members.
  for (const Case& c : cases) {
    EXPECT_FALSE(Pack(c.family, c.switches, c.data));
    EXPECT_EQ(Messages(), c.message);
  }
  EXPECT_EQ(Member(f, "PI"), nullptr);
}

// With no end given, the end valid comes from the last index. Worked: a start of 2 trims the
// result to 2..4, and an end of 6 pads it with zeros. In the last case 1.5 rounds to 2, 0.6 to 1
// and 2.4 to 2, so index 1 gets 2 and index 2 ends with 3.
TEST_F(StatPackTest, UnpackFromArrays) {
  struct Case {
    std::vector<Value*> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {{Reals(1, {2, 4}), Reals(1, {6, 8})}, "1..4: 0 6 0 8"},
      {{Reals(1, {2, 4}), Reals(1, {6, 8}), Real(2)}, "2..4: 6 0 8"},
      {{Reals(1, {2, 4}), Reals(1, {6, 8}), Real(1), Real(6)}, "1..6: 0 6 0 8 0 0"},
      // Indices round; a later element for the same index wins.
      {{Reals(1, {1.5, 0.6, 2.4}), Reals(1, {1, 2, 3})}, "1..2: 2 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Show(Builtin(kStatUnpackId, true, c.arguments)), c.expected);
    EXPECT_EQ(Messages(), "");
  }
}

TEST_F(StatPackTest, UnpackFailures) {
  const std::string syntax =
      "Syntax: gv = StatUnPack(famPacked) or StatUnpack(rvIndex, gvData [, rsStartValid [, rsEndValid]])";
  Value* empty = Global("empty");
  Value* half = Global("half");
  ASSERT_NE(LookupMember(half, "PI", true), nullptr);
  struct Case {
    std::vector<Value*> arguments;
    std::string message;
  };
  // Index 9 lies beyond end valid 4, and index 0 lies below 1. The index array {2, 0} ends in 0,
  // so its default end valid is 0 and out of range. A start of 3 raises the lower bound in the
  // end-valid message. The family half has PI but no PV.
  const Case cases[] = {
      {{Reals(1, {9, 2}), Reals(1, {1, 2}), Real(1), Real(4)}, "Element of StatUnpack's index array out of range."},
      {{Reals(1, {0, 2}), Reals(1, {1, 2})}, "Element of StatUnpack's index array out of range."},
      {{Reals(1, {2}), Reals(2, {1})}, "StatUnpack's index and data arrays must have the same range, starting at 1."},
      {{Reals(2, {2}), Reals(2, {1})}, "StatUnpack's index and data arrays must have the same range, starting at 1."},
      {{Reals(1, {2, 0}), Reals(1, {1, 2})}, "End valid is out of range 1..32767.|" + syntax},
      {{Reals(1, {2}), Reals(1, {1}), Real(0)}, "Start valid is out of range 1..32767.|" + syntax},
      {{Reals(1, {2}), Reals(1, {1}), Real(3), Real(2)}, "End valid is out of range 3..32767.|" + syntax},
      {{Real(1), Reals(1, {1})}, "Expecting a real array.  Found real scalar.|" + syntax},
      {{empty}, "StatUnpack's famPacked family must have members PI and PV.|" + syntax},
      {{half}, "StatUnpack's famPacked family must have members PI and PV.|" + syntax},
      {{Reals(1, {1}), Reals(1, {1}), Real(1), Real(1), Real(1)}, syntax},
      {{Reals(1, {1}), Reals(1, {1}), Real(1), Real(9000)}, "Number of elements is out of range 1..8189."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Builtin(kStatUnpackId, true, c.arguments), nullptr);
    EXPECT_EQ(Messages(), c.message);
  }
}

}  // namespace
}  // namespace mvn
