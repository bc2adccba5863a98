/*
 * Tests StatRank and StatSort. StatRank gives each element its 1-based ascending place, and tied
 * elements share the average of their places. StatSort orders the keys ascending. When a second
 * array is given, it returns that array's elements in key order over the intersection of both
 * ranges. The tests also cover the alpha case setting, argument errors and a block memory limit. A
 * large seeded comparison checks the results against std::sort and positions found by binary
 * search.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/language_settings.h"
#include "library/numeric_ids.h"
#include "library/tests/numeric_fixture.h"

namespace mvn {
namespace {

using StatSortTest = NumericTest;

TEST_F(StatSortTest, RanksShareTheAverageOfTheirPlaces) {
  struct Case {
    int first;
    std::vector<double> data;
    std::string expected;
  };
  // In 10 20 20 30 the two 20s hold places 2 and 3, giving 2.5 each. In 5 1 5 1 5 the ones share
  // places 1 and 2, giving 1.5, and the fives share places 3 to 5, giving 4. The ranks do not
  // depend on where the range starts.
  const Case cases[] = {
      {1, {10, 20, 20, 30}, "1..4: 1 2.5 2.5 4"},
      {1, {7, 7, 7}, "1..3: 2 2 2"},
      {3, {5, 1, 5, 1, 5}, "3..7: 4 1.5 4 1.5 4"},
      {1, {-1}, "1..1: 1"},
      {2, {3, 2, 1}, "2..4: 3 2 1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rounded(Builtin(kStatRankId, true, {Reals(c.first, c.data)})), c.expected);
    EXPECT_EQ(Messages(), "");
  }
}

TEST_F(StatSortTest, RankWantsARealArray) {
  EXPECT_EQ(Builtin(kStatRankId, true, {Real(3)}), nullptr);
  EXPECT_EQ(Messages(), "Expecting a real array.  Found real scalar.|Syntax: rv = StatRank(rv)");
}

TEST_F(StatSortTest, SortPairsKeysAndDataByIndex) {
  // Keys 1..4, data 2..5: the sorted range is 2..4.
  Value* sorted = Builtin(kStatSortId, true, {Reals(1, {9, 3, 1, 2}), Reals(2, {30, 10, 20, 99})});
  // Over the shared range 2..4 the pairs are (3, 30), (1, 10) and (2, 20). Sorting by key gives 10
  // 20 30, and the datum 99 at index 5 is dropped.
  EXPECT_EQ(Rounded(sorted), "2..4: 10 20 30");
  EXPECT_EQ(Rounded(Builtin(kStatSortId, true, {Reals(5, {2.5, -1, 2.5, 0})})), "5..8: -1 0 2.5 2.5");
  Value* texts = Builtin(kStatSortId, true, {Reals(1, {3, 1, 2}), Texts(1, {"c", "a", "b"})});
  EXPECT_EQ(Show(texts), "1..3: \"a\" \"b\" \"c\"");
  Value* dates = Builtin(kStatSortId, true, {Dates(1, {{5, 0}, {4, 9}, {4, 2}})});
  // The elements compare by their first part and then by their second, as the order 4/2, 4/9, 5/0
  // shows.
  EXPECT_EQ(Show(dates), "1..3: 4/2 4/9 5/0");
  EXPECT_EQ(Messages(), "");
}

TEST_F(StatSortTest, AlphaKeysFollowTheCaseSetting) {
  const std::vector<std::string> keys = {"ABC", "apple", "AB", "APPLE", "b"};
  // Case-sensitive keys sort by byte, so every uppercase key comes before "apple" and "b".
  EXPECT_EQ(Show(Builtin(kStatSortId, true, {Texts(1, keys)})), "1..5: \"AB\" \"ABC\" \"APPLE\" \"apple\" \"b\"");
  SetCaseSensitive(false);
  // apple and APPLE are equal keys now: either may come first.
  const std::string sorted = Show(Builtin(kStatSortId, true, {Texts(1, keys), Reals(1, {1, 2, 3, 2, 5})}));
  // apple and APPLE carry the same datum 2, so their order between each other cannot change the
  // expected text.
  EXPECT_EQ(sorted, "1..5: 3 1 2 2 5");
}

TEST_F(StatSortTest, SortArgumentErrors) {
  struct Case {
    std::vector<Value*> arguments;
    const char* message;
  };
  const Case cases[] = {
      {{Real(1)}, "Expecting an array.  Found real scalar.|Syntax: gv = StatSort(gvSortBy [, gvData])"},
      {{Reals(1, {1}), Text("x")}, "Expecting an array.  Found alpha scalar.|Syntax: gv = StatSort(gvSortBy [, gvData])"},
      {{Reals(1, {1}), Reals(1, {1}), Reals(1, {1})}, "Syntax: gv = StatSort(gvSortBy [, gvData])"},
      {{}, "Syntax: gv = StatSort(gvSortBy [, gvData])"},
      {{Reals(1, {1, 2}), Reals(3, {1})}, "Valid ranges do not intersect."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Builtin(kStatSortId, true, c.arguments), nullptr);
    EXPECT_EQ(Messages(), c.message);
  }
}

TEST_F(StatSortTest, NoMemoryForThePositions) {
  Value* keys = Reals(1, {3, 2, 1});
  // Setting the limit to the amount now in use makes any new block fail. Both Sort and Rank then
  // log the intermediate-memory message.
  SetBlockMemoryLimit(BlockMemoryInUse());
  EXPECT_EQ(Builtin(kStatSortId, true, {keys}), nullptr);
  EXPECT_EQ(Builtin(kStatRankId, true, {keys}), nullptr);
  // The limit is lifted again before Messages() is checked, so later allocations in the fixture
  // succeed.
  SetBlockMemoryLimit(SIZE_MAX);
  EXPECT_EQ(Messages(), "Not enough memory for intermediate result.|Not enough memory for intermediate result.");
}

TEST_F(StatSortTest, LargeArraysSortAndRankLikeTheStandardLibrary) {
  std::mt19937 random(7);
  // The fixed seed keeps the data the same on every run. The key counts 8189, 40 and 1 give mostly
  // distinct keys, many ties and all-equal keys.
  for (int distinct : {8189, 40, 1}) {
    std::vector<double> data(8189);
    for (double& x : data) x = static_cast<double>(random() % static_cast<unsigned>(distinct));
    std::vector<double> expected = data;
    std::sort(expected.begin(), expected.end());

    Value* sorted = Builtin(kStatSortId, true, {Reals(1, data)});
    ASSERT_NE(sorted, nullptr);
    std::vector<double> got(data.size());
    {
      LockedElements<double> e(sorted->array);
      for (std::size_t i = 0; i < got.size(); ++i) got[i] = e[static_cast<int>(i)];
    }
    EXPECT_EQ(got, expected) << distinct << " distinct keys";

    // Ranks of ties average their places: they add up to n(n+1)/2.
    Value* ranks = Builtin(kStatRankId, true, {Reals(1, data)});
    ASSERT_NE(ranks, nullptr);
    LockedElements<double> r(ranks->array);
    double total = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
      // below counts the smaller values and ties counts the equal ones. The tied values take
      // places below+1 to below+ties, whose average is below + (ties+1)/2. Worked: five smaller
      // and three equal give 5 + 2 = 7.
      const double below = static_cast<double>(std::lower_bound(expected.begin(), expected.end(), data[i]) - expected.begin());
      const double ties = static_cast<double>(std::upper_bound(expected.begin(), expected.end(), data[i]) - expected.begin()) - below;
      EXPECT_EQ(r[static_cast<int>(i)], below + (ties + 1) / 2) << i;
      total += r[static_cast<int>(i)];
    }
    // Averaging keeps the sum of the places, so the ranks total 1 + 2 + ... + 8189 exactly in
    // double.
    EXPECT_EQ(total, 8189.0 * 8190 / 2);
  }
  EXPECT_EQ(Messages(), "");
}

TEST_F(StatSortTest, ModuleRefusesModifiers) {
  // The fourth argument makes Real(2) a modifier, which Sum rejects.
  EXPECT_EQ(Builtin(kSumId, true, {Real(1), Real(2)}, 1), nullptr);
  EXPECT_EQ(Messages(), "Unknown modifier(s).");
}

}  // namespace
}  // namespace mvn
