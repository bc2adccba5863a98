/*
 * Exercises the symbol table: one fixed pool of records shared by globals, family members and
 * scratch values; serial numbers that tell a reused record from its earlier owner; deferred
 * release of records still held on an evaluation stack; and the bulk removals FreeLocals and
 * ClearSymbols. Every count is compared exactly, so each test relies on the fixture handing it an
 * empty table. Names, members and scratches are made through the fixture's helpers and freed
 * through FreeSymbol, which also removes whatever hangs off a record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/symbol_fixture.h"

namespace mvn {
namespace {

using SymbolTableTest = SymbolTest;

// 1 family + 500 globals + 499 members + 600 scratches is 1600, the full table, and no error may
// be reported on the way there.
TEST_F(SymbolTableTest, SixteenHundredSymbolsOfEveryKindShareTheTable) {
  // Variables, members and scratches together.
  Value* family = Global("f");
  for (int i = 0; i < 500; ++i) ASSERT_NE(Global("v" + std::to_string(i)), nullptr);
  for (int i = 0; i < 499; ++i) ASSERT_NE(LookupMember(family, "m" + std::to_string(i), true), nullptr);
  std::vector<Value*> scratches;
  for (int i = 0; i < 600; ++i) scratches.push_back(NewScratch());
  EXPECT_EQ(SymbolsInUse(), 1600);
  EXPECT_EQ(TakeErrors(), "");

  // Once full, every kind of request fails the same way, and each failure adds its own line to the
  // error text.
  EXPECT_EQ(NewScratch(), nullptr);
  EXPECT_EQ(Global("one_more"), nullptr);
  EXPECT_EQ(LookupMember(family, "one_more", true), nullptr);
  EXPECT_EQ(TakeErrors(), "Out of symbol space.\r\nOut of symbol space.\r\nOut of symbol space.\r\n");

  // Freeing one scratch lets a named global take the record, so the pool is not split by kind.
  ReleaseValue(scratches.back());
  EXPECT_NE(Global("one_more"), nullptr);
}

TEST_F(SymbolTableTest, SerialNumbersSkipZeroWhenTheCounterWraps) {
  // Each named creation takes the next serial; scratches take none.
  std::uint16_t last = 0;
  // 65536 creations pass 65535 at least once, wherever the counter started, so the wrap is always
  // reached.
  for (int i = 0; i < 65536; ++i) {
    Value* v = Global("s");
    const std::uint16_t serial = SymbolOf(v).serial;
    ASSERT_NE(serial, 0);
    if (i > 0) {
      // After 65535 the next serial is 1, never 0; otherwise each one is the last plus 1.
      ASSERT_EQ(serial, last == 65535 ? 1 : last + 1);
    }
    last = serial;
    // Freeing each record keeps the loop from filling the table.
    FreeSymbol(v);
  }
  // Scratches carry serial 0, the value no named record ever gets.
  EXPECT_EQ(SymbolOf(NewScratch()).serial, 0);
}

TEST_F(SymbolTableTest, AnAliasNoticesThatItsVariableWasRemoved) {
  Value* target = Global("amount");
  SetReal(target, 5);
  // A level-0 declaration, which ClearSymbols treats as a local, used here as the alias.
  Value* param = LookupName("p", LookupMode::kDeclare, 0);
  MakeAlias(param, target);
  EXPECT_EQ(ResolveAlias(param), target);

  // The record is reused by a new variable: same place, another serial.
  FreeSymbol(target);
  // The freed record is taken by the very next global, so the alias's pointer is still valid and
  // only the serial can show that the variable changed.
  Value* other = Global("other");
  ASSERT_EQ(other, target);
  // A stale alias resolves to itself and is left undefined.
  EXPECT_EQ(ResolveAlias(param), param);
  EXPECT_FALSE(param->IsDefined());
  EXPECT_EQ(param->type, ElementType::kUndefined);
}

// An evaluation stack of the test's own, for the deferred list.
std::vector<const Value*> g_stack;

// The index of `value` on the test's stack, or -1 if it is not there.
int StackPosition(const Value* value) {
  for (std::size_t i = 0; i < g_stack.size(); ++i)
    if (g_stack[i] == value) return static_cast<int>(i);
  return -1;
}
int StackHeight() { return static_cast<int>(g_stack.size()); }

// The stack holds scratch, scratch, v at position 2 and another scratch, so the height is 4.
TEST_F(SymbolTableTest, ARecordStillOnTheStackWaitsUntilTheStackDropsBelowIt) {
  SymbolHooks hooks;
  hooks.stack_position = StackPosition;
  hooks.stack_height = StackHeight;
  SetSymbolHooks(hooks);
  g_stack = {NewScratch(), NewScratch()};
  Value* v = Global("held");
  g_stack.push_back(v);
  g_stack.push_back(NewScratch());

  // The name goes at once and the record reads as freed, but it stays counted (three scratches
  // plus v) while the stack can still reach it.
  FreeSymbol(v);
  EXPECT_EQ(Find("held"), nullptr);
  EXPECT_EQ(DescribeValue(v), "free??");
  EXPECT_EQ(SymbolsInUse(), 4);  // the record is not free yet

  // Height 3 still covers position 2, so nothing is released; at height 2 the record is.
  g_stack.pop_back();
  ReleaseDeferredSymbols();
  EXPECT_EQ(SymbolsInUse(), 4);  // the stack still reaches position 2
  g_stack.pop_back();
  ReleaseDeferredSymbols();
  EXPECT_EQ(SymbolsInUse(), 3);
  // The stack is global and would otherwise keep pointers into this test's records.
  g_stack.clear();
}

TEST_F(SymbolTableTest, RemovingTheLastMemberRemovesAnEmptyFamily) {
  struct Case {
    const char* what;
    bool family_has_value;
    bool removed;
  };
  // A family with no value of its own disappears with its last member; one that holds a value
  // stays.
  for (const Case& c : {Case{"empty family", false, true}, Case{"family with a value", true, false}}) {
    Value* family = Global("fam");
    if (c.family_has_value) SetReal(family, 3);
    Value* a = LookupMember(family, "a", true);
    Value* b = LookupMember(family, "b", true);
    FreeSymbol(a);
    EXPECT_EQ(Find("fam"), family) << c.what;
    FreeSymbol(b);
    EXPECT_EQ(Find("fam") == nullptr, c.removed) << c.what;
    // Clearing the variables lets the next case create "fam" from nothing.
    ClearSymbols(kClearVariables);
  }
}

TEST_F(SymbolTableTest, FreeingAFamilyFreesItsMembers) {
  Value* family = Global("fam");
  LookupMember(family, "a", true);
  LookupMember(family, "b", true);
  // The family and its two members.
  EXPECT_EQ(SymbolsInUse(), 3);
  FreeSymbol(family);
  EXPECT_EQ(SymbolsInUse(), 0);
}

// FreeLocals(2) removes levels 2 and 3, together with c's member, and leaves the global a, the
// level-1 a and b; Find then sees the level-1 a ahead of the global.
TEST_F(SymbolTableTest, FreeLocalsFreesTheLevelAndDeeperNewestFirst) {
  Value* g = Global("a");
  LookupName("a", LookupMode::kDeclare, 1);
  LookupName("b", LookupMode::kDeclare, 1);
  LookupName("a", LookupMode::kDeclare, 2);
  Value* c3 = LookupName("c", LookupMode::kDeclare, 3);
  LookupMember(c3, "m", true);
  FreeLocals(2);
  EXPECT_EQ(SymbolOf(Find("a")).level, 1);
  EXPECT_EQ(Find("c"), nullptr);
  EXPECT_NE(Find("b"), nullptr);
  EXPECT_EQ(SymbolsInUse(), 3);
  FreeLocals(0);
  EXPECT_EQ(Find("a"), g);
  EXPECT_EQ(SymbolsInUse(), 1);
}

// Clearing variables removes defined and undefined globals, including one made in protected mode,
// but keeps procedures and locals; clearing procedures removes MyProc, leaving only the local z.
TEST_F(SymbolTableTest, ClearSymbolsSelectsVariablesOrProcedures) {
  Value* proc = Global("MyProc");
  proc->type = ElementType::kProcedure;
  proc->flags |= kValueDefined;
  SetReal(Global("x"), 1);
  Global("y");
  LookupName("z", LookupMode::kDeclare, 0);  // locals are left alone
  SetProtectedMode(true);
  Global("secret");
  SetProtectedMode(false);

  ClearSymbols(kClearVariables);
  EXPECT_EQ(Find("MyProc"), proc);
  EXPECT_EQ(Find("x"), nullptr);
  EXPECT_EQ(Find("y"), nullptr);
  EXPECT_NE(Find("z"), nullptr);
  // The protected-mode global is looked up with protected mode on, as it was created.
  SetProtectedMode(true);
  EXPECT_EQ(Find("secret"), nullptr);
  SetProtectedMode(false);
  ClearSymbols(kClearProcedures);
  EXPECT_EQ(Find("MyProc"), nullptr);
  EXPECT_EQ(SymbolsInUse(), 1);
}

}  // namespace
}  // namespace mvn
