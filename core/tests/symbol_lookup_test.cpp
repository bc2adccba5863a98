#include <gtest/gtest.h>

#include <string>

#include "core/source_mask.h"
#include "core/tests/symbol_fixture.h"
#include "resources/name_hash.h"

namespace mvn {
namespace {

using SymbolLookupTest = SymbolTest;

TEST_F(SymbolLookupTest, NamesMatchByTheirFirstSixteenCharactersWithoutRegardToCase) {
  Value* x = Global("QuarterlyRevenue2023");
  ASSERT_NE(x, nullptr);
  struct Case {
    const char* name;
    bool same;
  };
  const Case cases[] = {
      {"QuarterlyRevenue2023", true},
      {"QuarterlyRevenue2024", true},  // differs only after the 16th character
      {"QUARTERLYREVENUE", true},
      {"quarterlyrevenue_x", true},
      {"QuarterlyRevenu", false},  // 15 characters
      {"QuarterlyRevenue2", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.name) == x, c.same) << c.name;
    // The scanner hands over the hash it computed for the name.
    const std::uint16_t hash = NameHash(SignificantName(c.name));
    EXPECT_EQ(LookupName(c.name, hash, LookupMode::kFindOnly) == x, c.same) << c.name;
  }
  EXPECT_EQ(SymbolName(x), "QuarterlyRevenue");
  EXPECT_EQ(SymbolsInUse(), 1);
}

TEST_F(SymbolLookupTest, KeywordsAndBuiltInNamesNeverBecomeVariables) {
  for (const char* name : {"print", "Select", "LOCAL", "_maximize", "logNEW", "Mid$", "QVar"}) {
    EXPECT_EQ(Global(name), nullptr) << name;
    EXPECT_EQ(LookupName(name, LookupMode::kDeclare, 0), nullptr) << name;
    EXPECT_EQ(TakeErrors(), "Invalid variable specification.\r\nInvalid variable specification.\r\n");
  }
  EXPECT_EQ(SymbolsInUse(), 0);
  EXPECT_NE(Global("printer"), nullptr);
}

TEST_F(SymbolLookupTest, LocalShadowsTheGlobalUntilItsLevelIsFreed) {
  Value* global = Global("x");
  SetReal(global, 1);
  Value* local = LookupName("x", LookupMode::kDeclare, 2);
  ASSERT_NE(local, nullptr);
  EXPECT_NE(local, global);
  EXPECT_EQ(Find("X"), local);
  EXPECT_EQ(LookupName("x", LookupMode::kGlobal), global);

  auto level_of = [](Value* v) {
    Value* r = QVar(v, 128);
    const int level = r->integer;
    ReleaseValue(r);
    return level;
  };
  EXPECT_EQ(level_of(Find("x")), 2);
  EXPECT_EQ(DescribeValue(local), "x(2)");
  FreeLocals(2);
  EXPECT_EQ(Find("x"), global);
  EXPECT_EQ(level_of(Find("x")), -1);
  EXPECT_EQ(global->real, 1);
}

TEST_F(SymbolLookupTest, RedeclarationAtTheSameLevelIsRefused) {
  ASSERT_NE(LookupName("total", LookupMode::kDeclare, 1), nullptr);
  EXPECT_EQ(LookupName("TOTAL", LookupMode::kDeclare, 1), nullptr);
  EXPECT_EQ(TakeErrors(), "TOTAL is already declared at this level.\r\n");
  // A deeper call may declare it again; a shallower one may not.
  EXPECT_NE(LookupName("total", LookupMode::kDeclare, 2), nullptr);
  EXPECT_EQ(LookupName("total", LookupMode::kDeclare, 1), nullptr);
  EXPECT_EQ(TakeErrors(), "total is already declared at this level.\r\n");
}

TEST_F(SymbolLookupTest, GlobalModeCreatesTheGlobalBehindTheLocals) {
  Value* inner2 = LookupName("n", LookupMode::kDeclare, 1);
  Value* inner3 = LookupName("n", LookupMode::kDeclare, 3);
  Value* global = LookupName("n", LookupMode::kGlobal);
  ASSERT_NE(global, nullptr);
  EXPECT_EQ(SymbolOf(global).level, -1);
  EXPECT_EQ(Find("n"), inner3);  // the innermost still comes first
  EXPECT_EQ(LookupName("n", LookupMode::kGlobal), global);
  for (Value* v : {inner2, inner3, global}) EXPECT_EQ(ValueAt(SymbolOf(v).outermost), global);
  FreeLocals(0);
  EXPECT_EQ(Find("n"), global);
  EXPECT_EQ(SymbolOf(global).outermost, IndexOf(global));
}

TEST_F(SymbolLookupTest, RemovingTheGlobalLeavesTheLocalsTheirOwnOutermost) {
  Value* global = Global("k");
  Value* local = LookupName("k", LookupMode::kDeclare, 1);
  FreeSymbol(global);
  EXPECT_EQ(ValueAt(SymbolOf(local).outermost), local);
  Value* fresh = LookupName("k", LookupMode::kGlobal);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, local);
  EXPECT_EQ(ValueAt(SymbolOf(local).outermost), fresh);
  EXPECT_EQ(Find("k"), local);
}

TEST_F(SymbolLookupTest, DeclarationsOfOneNameStayTogetherInASharedChain) {
  // Another name of the same hash chain as "x".
  std::string other;
  for (int i = 0; other.empty(); ++i) {
    const std::string candidate = "v" + std::to_string(i);
    if (SymbolBucket(NameHash(candidate)) == SymbolBucket(NameHash("x"))) other = candidate;
  }
  Value* x_global = Global("x");
  Value* other_global = Global(other);  // now in front of x in the chain
  Value* x_local = LookupName("x", LookupMode::kDeclare, 1);
  Value* other_local = LookupName(other, LookupMode::kDeclare, 2);
  Value* x_deeper = LookupName("x", LookupMode::kDeclare, 3);
  ASSERT_NE(x_deeper, nullptr);
  EXPECT_EQ(Find("x"), x_deeper);
  EXPECT_EQ(Find(other), other_local);
  EXPECT_EQ(LookupName("x", LookupMode::kGlobal), x_global);
  EXPECT_EQ(LookupName(other, LookupMode::kGlobal), other_global);
  for (Value* v : {x_local, x_deeper}) EXPECT_EQ(ValueAt(SymbolOf(v).outermost), x_global);

  // Each level's return uncovers the next declaration of each name.
  struct Step {
    int level;
    Value* x;
    Value* other;
  };
  for (const Step& step : {Step{3, x_local, other_local}, Step{2, x_local, other_global},
                           Step{1, x_global, other_global}}) {
    FreeLocals(step.level);
    EXPECT_EQ(Find("x"), step.x) << step.level;
    EXPECT_EQ(Find(other), step.other) << step.level;
  }

  // A global made behind locals only goes between them and the other name.
  FreeSymbol(x_global);
  Value* only_local = LookupName("x", LookupMode::kDeclare, 0);
  Value* x_new_global = LookupName("x", LookupMode::kGlobal);
  ASSERT_NE(x_new_global, nullptr);
  EXPECT_EQ(Find("x"), only_local);
  EXPECT_EQ(Find(other), other_global);
  FreeLocals(0);
  EXPECT_EQ(Find("x"), x_new_global);
  FreeSymbol(x_new_global);
  EXPECT_EQ(Find("x"), nullptr);
  EXPECT_EQ(Find(other), other_global);
  EXPECT_EQ(SymbolsInUse(), 1);
}

TEST_F(SymbolLookupTest, MembersKeepCreationOrderAndTheFamilysLevel) {
  Value* family = LookupName("sales", LookupMode::kDeclare, 4);
  Value* q1 = LookupMember(family, "Q1", true);
  Value* q2 = LookupMember(family, "q2", true);
  ASSERT_NE(q2, nullptr);
  EXPECT_EQ(LookupMember(family, "q1", false), q1);
  EXPECT_EQ(LookupMember(family, "q3", false), nullptr);
  EXPECT_EQ(SymbolAt(SymbolOf(family).first_member).next_member, IndexOf(q2));
  EXPECT_EQ(SymbolOf(q2).level, 4);
  EXPECT_EQ(DescribeValue(q2), "sales.q2(4)");

  // Members have no members, and scratches are no families.
  EXPECT_EQ(LookupMember(q1, "x", true), nullptr);
  EXPECT_EQ(LookupMember(RealScratch(2), "x", true), nullptr);
  EXPECT_EQ(TakeErrors(),
            "Expecting a family name.  Found sales.Q1(4).\r\n"
            "Expecting a family name.  Found real scalar.\r\n");
}

TEST_F(SymbolLookupTest, PrivateNamesAreSeparateFromPublicOnes) {
  Value* pub = Global("rate");
  SetProtectedMode(true);
  Value* priv = Global("rate");
  ASSERT_NE(priv, nullptr);
  EXPECT_NE(priv, pub);
  EXPECT_TRUE(priv->IsPrivate());
  EXPECT_EQ(Find("RATE"), priv);
  EXPECT_EQ(LookupName("rate", NameHash(PrivateName("rate")), LookupMode::kFindOnly), priv);
  EXPECT_NE(SymbolOf(priv).Name(), "rate");  // stored scrambled
  EXPECT_EQ(SymbolName(priv), "rate");
  EXPECT_EQ(DescribeValue(priv), "PRIVATE NAME");

  // A member of a private family is private too.
  EXPECT_TRUE(LookupMember(priv, "a", true)->IsPrivate());
  SetProtectedMode(false);
  EXPECT_EQ(Find("rate"), pub);
}

TEST_F(SymbolLookupTest, ExportLinksThePrivateVariableToThePublicOne) {
  Value* pub_member = LookupMember(Global("limit"), "b", true);
  SetReal(pub_member, 7);
  SetProtectedMode(true);
  Value* priv = Global("limit");
  SetReal(priv, 42);
  SetReal(LookupMember(priv, "a", true), 1);
  SetReal(LookupMember(priv, "b", true), 2);
  ASSERT_TRUE(ExportSymbol(priv));
  EXPECT_EQ(priv->type, ElementType::kExportLink);

  // Lookups of the private name now reach the public value.
  Value* seen = Find("limit");
  SetProtectedMode(false);
  Value* pub = Find("limit");
  EXPECT_EQ(seen, pub);
  EXPECT_TRUE(pub->IsExported());
  EXPECT_EQ(pub->real, 42);
  EXPECT_EQ(LookupMember(pub, "a", false)->real, 1);
  EXPECT_EQ(LookupMember(pub, "b", false), pub_member);
  EXPECT_EQ(pub_member->real, 2);

  // Removing the public variable takes the link with it.
  const int before = SymbolsInUse();
  FreeSymbol(pub);
  EXPECT_EQ(SymbolsInUse(), before - 4);
  EXPECT_EQ(TakeErrors(), "");
}

}  // namespace
}  // namespace mvn
