/*
 * Tests how values move between symbols, how they are described, and what QVar reports about them.
 * Copying from a scratch moves its string or array storage and leaves the scratch undefined, while
 * copying from a named value makes independent storage. A null destination makes CopyValue create
 * a scratch; if storage then runs out, that scratch is released, the source is untouched and an
 * error is reported. QVar queries can remove the names they ask about, but never locals, families
 * with members or families that hold data.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/arrays.h"
#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace {

using ValueOpsTest = SymbolTest;

std::string Text(const Value* v) { return std::string(StringText(v->string)); }

// EXPECT rather than ASSERT, so the scratch is returned even if the set fails.
Value* StringScratch(const char* text) {
  Value* v = NewScratch();
  EXPECT_TRUE(SetString(*v, text, -1));
  return v;
}

TEST_F(ValueOpsTest, AScratchStringMovesAndANamedStringIsCopied) {
  Value* a = Global("a");
  Value* scratch = StringScratch("hello");
  // The storage is recorded before the copy, to show afterwards that the same storage was moved.
  const StringStorage storage = scratch->string;
  ASSERT_EQ(CopyValue(scratch, a), a);
  EXPECT_EQ(Text(a), "hello");
  EXPECT_EQ(a->string.offset, storage.offset);  // the storage itself moved
  EXPECT_FALSE(scratch->IsDefined());
  EXPECT_TRUE(a->IsNamed());

  Value* b = Global("b");
  ASSERT_EQ(CopyValue(a, b), b);
  // Different offsets mean separate storage, and changing b leaves a as it was.
  EXPECT_NE(b->string.offset, a->string.offset);
  ASSERT_TRUE(SetString(*b, "changed", -1));
  EXPECT_EQ(Text(a), "hello");
  EXPECT_EQ(Text(b), "changed");
}

TEST_F(ValueOpsTest, AScratchArrayMovesAndANamedArrayIsCopied) {
  Value* scratch = NewScratch();
  ASSERT_TRUE(MakeRealArray(scratch, 3));
  const BlockHandle block = scratch->array.block;
  Value* a = Global("a");
  CopyValue(scratch, a);
  EXPECT_EQ(a->array.block, block);
  EXPECT_FALSE(scratch->IsDefined());

  // A null destination makes the copy go into a newly made scratch.
  Value* copy = CopyValue(a, nullptr);  // a new scratch
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(SymbolOf(copy).kind, SymbolKind::kScratch);
  EXPECT_NE(copy->array.block, block);
  // The bounds are carried over: 1 to 3 for three elements.
  EXPECT_EQ(copy->array.first, 1);
  EXPECT_EQ(copy->array.last, 3);
  // Writing the copy's first element leaves a's at 0, so the elements are not shared.
  LockedElements<double>(copy->array)[0] = 9;
  EXPECT_EQ(LockedElements<double>(a->array)[0], 0);
}

TEST_F(ValueOpsTest, AFailedCopyIntoANewScratchGivesTheScratchBack) {
  Value* text = Global("text");
  ASSERT_TRUE(SetString(*text, std::string(3000, 'x').c_str(), -1));  // a block of its own
  Value* numbers = Global("numbers");
  ASSERT_TRUE(MakeRealArray(numbers, 100));
  struct Case {
    Value* source;
    const char* message;
  };
  const Case cases[] = {
      {text, "Not enough memory for string.\r\n"},
      {numbers, "Not enough memory for array.\r\n"},
  };
  // The limit is set to what is in use now, so any further block allocation fails.
  SetBlockMemoryLimit(BlockMemoryInUse());
  for (const Case& c : cases) {
    const int in_use = SymbolsInUse();
    EXPECT_EQ(CopyValue(c.source, nullptr), nullptr) << c.message;
    EXPECT_EQ(TakeErrors(), c.message);
    // The count is unchanged because the scratch made for the copy was released.
    EXPECT_EQ(SymbolsInUse(), in_use) << c.message;
    EXPECT_TRUE(c.source->IsDefined()) << c.message;
  }
  // The limit is lifted again for later tests.
  SetBlockMemoryLimit(SIZE_MAX);
}

TEST_F(ValueOpsTest, CopyingCarriesTheAttributeWord) {
  Value* a = Global("a");
  SetReal(a, 1);
  // The attribute is set directly on the symbol record, and the copy must carry it to b.
  SymbolOf(a).attribute = 17;
  Value* b = Global("b");
  CopyValue(a, b);
  EXPECT_EQ(SymbolOf(b).attribute, 17);
  EXPECT_EQ(b->real, 1);
}

TEST_F(ValueOpsTest, DescriptionsNameWhatWasFound) {
  Value* member = LookupMember(LookupName("fam", LookupMode::kDeclare, 0), "m", true);
  Value* pointer = NewScratch();
  pointer->type = ElementType::kPointer;
  pointer->flags |= kValueDefined;
  Value* proc = NewScratch();
  proc->type = ElementType::kProcedure;
  proc->flags |= kValueDefined;
  Value* dates = NewScratch();
  ASSERT_TRUE(MakeArray(dates, ElementType::kDateTime, 2));
  Value* integer = NewScratch();
  integer->type = ElementType::kInteger;
  integer->flags |= kValueDefined;

  struct Case {
    const Value* value;
    const char* text;
  };
  const Case cases[] = {
      {nullptr, "NULL"},
      {Global("Total"), "Total"},
      {member, "fam.m(0)"},
      {NewScratch(), "undefined scratch??"},
      {StringScratch("x"), "alpha scalar"},
      {integer, "real scalar"},
      {dates, "date-time array"},
      {pointer, "pointer"},
      {proc, "et(12)"},
  };
  // A null pointer, names, members, undefined scratches and each type each get their own
  // description.
  for (const Case& c : cases) EXPECT_EQ(DescribeValue(c.value), c.text) << c.text;
}

TEST_F(ValueOpsTest, QVarTestsKindsAndAskingForDefinedLeavesNoNameBehind) {
  Value* y = Global("y");
  // Asking about an undefined global gives integer 0 and removes the name; the count of 1 is only
  // the result.
  Value* r = QVar(y, 1);
  EXPECT_EQ(r->type, ElementType::kInteger);
  EXPECT_EQ(r->integer, 0);
  EXPECT_EQ(Find("y"), nullptr);
  EXPECT_EQ(SymbolsInUse(), 1);  // only the result

  Value* x = Global("x");
  SetReal(x, 2);
  struct Case {
    int query;
    int result;
  };
  const Case cases[] = {{0, 1}, {1, 1}, {2, 0}, {4, 1}, {4 + 32, 1}, {4 + 16, 0}, {2 + 8 + 16 + 32, 0}, {48, 1},
                        {128, -1}, {129, 0}, {130, 0}};
  // Each query is put to x, a defined real holding 2.
  for (const Case& c : cases) EXPECT_EQ(QVar(x, c.query)->integer, c.result) << c.query;

  // A variable with members is not removed, nor is a local.
  Value* fam = Global("fam");
  LookupMember(fam, "m", true);
  // A global with members and a local both survive a query that would remove an undefined name.
  QVar(fam, 1);
  EXPECT_EQ(Find("fam"), fam);
  Value* local = LookupName("loc", LookupMode::kDeclare, 1);
  QVar(local, 1);
  EXPECT_EQ(Find("loc"), local);

  // Asking about a member of an unknown family leaves neither behind; a
  // member of a family that holds data, or of a local family, stays.
  QVar(LookupMember(Global("unknown"), "m", true), 1);
  EXPECT_EQ(Find("unknown"), nullptr);
  // Only the member goes; x stays because it holds data.
  QVar(LookupMember(x, "m", true), 1);
  EXPECT_EQ(Find("x"), x);
  EXPECT_EQ(LookupMember(x, "m", false), nullptr);
  // A member of a local family stays, and so does the family.
  Value* local_member = LookupMember(local, "m", true);
  QVar(local_member, 1);
  EXPECT_EQ(LookupMember(local, "m", false), local_member);
  EXPECT_EQ(Find("loc"), local);

  // An unsupported query gives nullptr and reports the value it refused.
  EXPECT_EQ(QVar(x, 64), nullptr);
  EXPECT_EQ(TakeErrors(), "Unable to process rsQuery value of 64.\r\n");
}

TEST_F(ValueOpsTest, QVarGivesTheNameUnlessItIsPrivate) {
  Value* member = LookupMember(Global("Fam"), "Mem", true);
  // This query gives the full dotted name.
  EXPECT_EQ(Text(QVar(member, 16384)), "Fam.Mem");
  SetProtectedMode(true);
  Value* priv = Global("hidden");
  // A name made in protected mode is given as it is while protected mode is on, and as "PRIVATE
  // NAME" once it is off.
  EXPECT_EQ(Text(QVar(priv, 16384)), "hidden");
  EXPECT_EQ(QVar(priv, 129)->integer, 1);
  SetProtectedMode(false);
  EXPECT_EQ(Text(QVar(priv, 16384)), "PRIVATE NAME");
}

}  // namespace
}  // namespace mvn
