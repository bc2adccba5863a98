/*
 * Checks ResolveNameIn and ShownFileName against a temporary directory mapped to drive C, with
 * c:\first as the current directory. The table test covers which directory of a
 * semicolon-separated list a name resolves to for each search kind. The second test checks the
 * stored full name, the existence and directory flags, and long paths.
 */
#include "files/data_file_names.h"

#include <gtest/gtest.h>

#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace mvn {
namespace {

constexpr int kDriveC = 2;

class DataFileNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.Write("First/only_first.txt", "1");
    dir_.Write("Second/Both.txt", "2");
    // both.txt lives in both directories with different case, so a lookup shows which directory
    // was taken.
    dir_.Write("First/both.txt", "1");
    dir_.Write("Second/only_second.txt", "2");
    ConfigureDosDrive(kDriveC, dir_.path());
    SetDosDrive(kDriveC);
    SetDosCurrentDir("c:\\first");
  }
  // Drive settings are reset so one test's mapping does not carry into the next.
  void TearDown() override { ResetDosDrives(); }

  static std::string Shown(std::string_view name, std::string_view list, NameSearch search) {
    const auto resolved = ResolveNameIn(name, list, search);
    // A failed resolution shows as "(none)", so it compares like any other expected text.
    return resolved ? ShownFileName(*resolved) : "(none)";
  }

  DosTempDir dir_;
};

TEST_F(DataFileNamesTest, SearchTakesTheFirstDirectoryHoldingTheName) {
  struct Case {
    const char* name;
    const char* list;
    NameSearch search;
    const char* shown;
  };
  const Case cases[] = {
      // Searching: the first directory holding the name, else the first.
      {"only_second.txt", "c:\\first;c:\\second", NameSearch::kExisting, "c:\\second\\only_second.txt"},
      {"BOTH.txt", "c:\\second;c:\\first", NameSearch::kExisting, "c:\\second\\both.txt"},
      {"new.txt", "c:\\second;c:\\first", NameSearch::kExisting, "c:\\second\\new.txt"},
      // Writing: always the first directory.
      {"only_second.txt", "c:\\first;c:\\second", NameSearch::kFirstDirectory, "c:\\first\\only_second.txt"},
      // An empty entry or "." is the current directory.
      {"only_first.txt", ";c:\\second", NameSearch::kFirstDirectory, "c:\\first\\only_first.txt"},
      {"only_second.txt", ".;c:\\second", NameSearch::kExisting, "c:\\second\\only_second.txt"},
      // A drive or a leading backslash: the name as it is.
      {"\\second\\both.txt", "c:\\first", NameSearch::kExisting, "c:\\second\\both.txt"},
      {"c:only_first.txt", "c:\\second", NameSearch::kExisting, "c:\\first\\only_first.txt"},
      {"", "c:\\first", NameSearch::kExisting, "(none)"},
      {"a*.txt", "c:\\first", NameSearch::kExisting, "(none)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shown(c.name, c.list, c.search), c.shown) << c.name << " in " << c.list;
  }
}

TEST_F(DataFileNamesTest, KeepsTheHostSpellingForReopeningAndLongNames) {
  const auto both = ResolveNameIn("both.txt", "c:\\second", NameSearch::kExisting);
  ASSERT_TRUE(both);
  // The full name keeps the host's capitals, while the shown name, as in the table, is lower case.
  EXPECT_EQ(both->full, "C:\\Second\\Both.txt");
  EXPECT_TRUE(both->exists);
  EXPECT_FALSE(both->directory);
  // Resolved names are not cut to the old 80 characters.
  const std::string deep = "c:\\" + std::string(120, 'd') + "\\file.txt";
  const auto long_name = ResolveNameIn(deep, "", NameSearch::kFirstDirectory);
  ASSERT_TRUE(long_name);
  EXPECT_EQ(ShownFileName(*long_name), deep);
}

}  // namespace
}  // namespace mvn
