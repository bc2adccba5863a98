/*
 * Checks the built-in names table against the plain-word list in names_expected.h, and checks the
 * name hash the table is looked up by. ExpectedNames turns that list into records carrying the
 * class code and packed value the table should hold. The tests look each listed name up in three
 * casings, count entries per class, decode packed counts and ids, probe the sixteen-character
 * significance limit, and check the bucket spread and hand-worked hashes. Every lookup goes
 * through FindBuiltinName, which is expected to ignore case and to hand back the entry with its
 * listed spelling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "resources/name_hash.h"
#include "resources/names_table.h"
#include "resources/tests/names_expected.h"

namespace mvn {
namespace {

// One listed name. For keywords only kind, name and class_code are filled; value stays 0 and is
// never compared for them.
struct Expected {
  std::string kind;
  std::string name;
  std::uint16_t class_code = 0;
  int value = 0;
};

// Fields are read with operator>>, so the amount of space between them does not matter.
std::vector<Expected> ExpectedNames() {
  std::vector<Expected> list;
  std::istringstream in(kExpectedBuiltinNames);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::istringstream fields(line);
    Expected e;
    fields >> e.kind >> e.name;
    if (e.kind == "keyword") {
      fields >> e.class_code;
    } else if (e.kind == "constant") {
      // All constants share class 18, and their value is the third field, which may be negative.
      e.class_code = 18;
      fields >> e.value;
    } else {
      std::string count;
      int id = 0;
      fields >> count >> id;
      // Function, procedure and setproc map to classes 19, 20 and 21; any other kind also lands on
      // 21.
      e.class_code = e.kind == "function" ? 19 : e.kind == "procedure" ? 20 : 21;
      // The count goes above the low byte and the id into it. For example, "Left$ 2 125" gives 2
      // << 8 | 125 = 637.
      e.value = ((count == "any" ? 15 : std::stoi(count)) << 8) | id;
    }
    list.push_back(e);
  }
  return list;
}

// Returns a copy of s with f applied to each character; it is used to build the all-lower and
// all-upper spellings.
std::string Transformed(std::string s, int (*f)(int)) {
  std::transform(s.begin(), s.end(), s.begin(), [f](char c) { return static_cast<char>(f(c)); });
  return s;
}

// Each name must be found under its listed, lower-case and upper-case spellings, and the entry
// must give back the listed spelling. Keyword values are not compared, since the list gives none.
TEST(NamesTable, EveryListedNameHasItsClassAndValueInAnyCase) {
  const auto expected = ExpectedNames();
  for (const Expected& e : expected) {
    for (const std::string& spelling :
         {e.name, Transformed(e.name, ::tolower), Transformed(e.name, ::toupper)}) {
      const NameEntry* entry = FindBuiltinName(spelling);
      ASSERT_NE(entry, nullptr) << spelling;
      EXPECT_EQ(entry->name, e.name) << spelling;
      EXPECT_EQ(entry->class_code, e.class_code) << e.name;
      if (e.kind != "keyword") {
        EXPECT_EQ(entry->value, e.value) << e.name;
      }
    }
  }
}

TEST(NamesTable, CountsPerClassAndSystemEntries) {
  std::map<std::string, int> per_kind;
  for (const Expected& e : ExpectedNames()) ++per_kind[e.kind];
  EXPECT_EQ(per_kind["keyword"], 71);
  EXPECT_EQ(per_kind["constant"], 264);
  EXPECT_EQ(per_kind["function"], 99);
  EXPECT_EQ(per_kind["procedure"], 65);
  EXPECT_EQ(per_kind["setproc"], 8);

  // The table holds exactly the listed names plus the marker and the three
  // system values: 511 entries.
  EXPECT_EQ(AllBuiltinNames().size(), 511u);
  std::map<std::uint16_t, int> per_class;
  for (const NameEntry& entry : AllBuiltinNames()) {
    // Keywords use class 14 and token numbers from 22 up, so all of them are counted under 14
    // here. Class 13 holds the three system values and class 0 the single marker.
    ++per_class[entry.class_code >= 22 || entry.class_code == 14 ? 14 : entry.class_code];
  }
  EXPECT_EQ(per_class[14], 71);
  EXPECT_EQ(per_class[18], 264);
  EXPECT_EQ(per_class[19], 99);
  EXPECT_EQ(per_class[20], 65);
  EXPECT_EQ(per_class[21], 8);
  EXPECT_EQ(per_class[13], 3);
  EXPECT_EQ(per_class[0], 1);

  struct Case {
    const char* name;
    std::uint16_t class_code;
    std::int16_t value;
  };
  // The system values and the marker are not in the list, so they are probed by name; the mixed
  // casings exercise case-insensitive lookup again.
  for (const Case& c : {Case{"_HPxlPerInch", 13, 1}, Case{"_vpxlperinch", 13, 2}, Case{"_CCSTYLE", 13, 3},
                        Case{"*/", 0, 0}}) {
    const NameEntry* entry = FindBuiltinName(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(entry->class_code, c.class_code) << c.name;
    EXPECT_EQ(entry->value, c.value) << c.name;
  }
}

TEST(NamesTable, BuiltinValueFields) {
  struct Case {
    const char* name;
    unsigned count;
    unsigned id;
  };
  // ADDTODATE takes any number of parameters, which decodes as count 15. FormQ and FormControl
  // share id 150 even though one is a function and the other a procedure.
  for (const Case& c : {Case{"Sum", 1, 114}, Case{"ADDTODATE", 15, 47}, Case{"FormQ", 1, 150},
                        Case{"FormControl", 1, 150}, Case{"StatNorm", 3, 87}, Case{"SchedNew", 0, 191},
                        Case{"ChartSetProc", 1, 244}}) {
    const NameEntry* entry = FindBuiltinName(c.name);
    ASSERT_NE(entry, nullptr) << c.name;
    EXPECT_EQ(BuiltinParameterCount(entry->value), c.count) << c.name;
    EXPECT_EQ(BuiltinId(entry->value), c.id) << c.name;
  }
}

// Only the first sixteen characters are compared. A longer spelling matches a name sharing those
// sixteen, while a shorter prefix counts as a different name and is not found.
TEST(NamesTable, OnlySixteenCharactersAreSignificant) {
  struct Case {
    const char* spelling;
    const char* found;  // nullptr: not a built-in name
  };
  for (const Case& c : {
           Case{"ChartSetLineStyle", "ChartSetLineStyle"},        // 17 characters
           Case{"ChartSetLineStyl", "ChartSetLineStyle"},         // its first 16
           Case{"chartsetlinestylexyz", "ChartSetLineStyle"},     // differs after 16
           Case{"ChartControlLabel", "ChartControlLabels"},
           Case{"_NoFamilyHeadersAndMore", "_NoFamilyHeaders"},  // exactly 16 + more
           Case{"ChartSetLineSty", nullptr},                      // 15: a different name
           Case{"_NoFamilyHeader", nullptr},
           Case{"Sum1", nullptr},
           Case{"x", nullptr},
           Case{"", nullptr},
       }) {
    const NameEntry* entry = FindBuiltinName(c.spelling);
    if (c.found == nullptr) {
      EXPECT_EQ(entry, nullptr) << c.spelling;
    } else {
      ASSERT_NE(entry, nullptr) << c.spelling;
      EXPECT_EQ(entry->name, c.found) << c.spelling;
    }
  }
}

TEST(NamesTable, ChainsHaveTheShippedShape) {
  // The shipped table's 511 entries use 389 of the 1024 buckets and its
  // longest chain has 5 entries; a wrong hash or a misspelt name shows here.
  std::map<unsigned, int> chains;
  std::set<std::string> folded;
  for (const NameEntry& entry : AllBuiltinNames()) {
    // Counts entries per names-table bucket, hashing the same significant prefix that a lookup
    // hashes.
    ++chains[NamesTableBucket(NameHash(SignificantName(entry.name)))];
    // Two names whose significant prefixes agree apart from case would hide one another in a
    // lookup.
    EXPECT_TRUE(folded.insert(Transformed(std::string(SignificantName(entry.name)), ::toupper)).second)
        << entry.name << " shadows another entry";
  }
  EXPECT_EQ(chains.size(), 389u);
  int longest = 0;
  for (const auto& [bucket, length] : chains) longest = std::max(longest, length);
  EXPECT_EQ(longest, 5);
}

TEST(NameHash, HandComputedValues) {
  struct Case {
    const char* name;
    std::uint16_t hash;
  };
  // "A": h = 0 - 0x41 = 0xFFBF; 0xFFBF ^ 0x00FF = 0xFF40.
  // "ab": rotl(0xFFBF) = 0xFF7F; - 0x42 = 0xFF3D; ^ 0xFF = 0xFFC2.
  // "x1": 0 - 0x58 = 0xFFA8; rotl = 0xFF51; - 0x11 ('1' without bit 5) = 0xFF40; ^ 0xFF = 0xFFBF.
  // "_": 0 - 0x5F = 0xFFA1; ^ 0xFF = 0xFF5E.
  for (const Case& c : {Case{"", 0}, Case{"A", 0xFF40}, Case{"a", 0xFF40}, Case{"ab", 0xFFC2},
                        Case{"AB", 0xFFC2}, Case{"x1", 0xFFBF}, Case{"_", 0xFF5E},
                        Case{"a b", 0xFF40}}) {  // a space ends the name
    EXPECT_EQ(NameHash(c.name), c.hash) << c.name;
  }
  // The names table is expected to use the low ten bits of a hash and the symbol table the low
  // eight, so 0xFFC2 gives 0x3C2 and 0xC2.
  EXPECT_EQ(NamesTableBucket(0xFFC2), 0x3C2u);
  EXPECT_EQ(SymbolBucket(0xFFC2), 0xC2u);
}

// Names of different length, or differing in a letter rather than only in case, must still compare
// unequal.
TEST(NameHash, SameNameIgnoresBitFiveOnly) {
  EXPECT_TRUE(SameName("LogNew", "lognew"));
  EXPECT_TRUE(SameName("LOGNEW", "lOgNeW"));
  EXPECT_FALSE(SameName("LogNew", "LogNe"));
  EXPECT_FALSE(SameName("LogNew", "LogNex"));
}

}  // namespace
}  // namespace mvn
