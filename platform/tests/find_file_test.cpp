/*
 * Tests DOS-style file search against real host files: DosWildcardMatch on its own, then
 * DosFindFirst and DosFindNext over a temporary tree. The fixture writes the tree in SetUp, maps
 * its root as drive 2 and makes that drive current, so the patterns reach it as "C:" or with no
 * drive at all. TearDown undoes the mapping before the DosTempDir member removes the files. Names
 * runs one search from its first call until the first nonzero code and collects each found name in
 * the order the search returns it.
 */
#include "platform/kernel/find_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

// The table pins down the DOS rules. "*" rejects names that contain a dot, while "*." accepts
// names with no extension. Matching ignores case. A "?" at the end may match nothing ("ab?" and
// "ab"), but one in the middle must match a character ("a?c" and "ac"). A leading-dot name matches
// both "*.*" and "*".
TEST(DosWildcard, MatchesLikeDos) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.*", "readme", true},     {"*.*", "sales.txt", true},  {"*.*", "a.tar.gz", true},
      {"*", "readme", true},       {"*", "sales.txt", false},   {"*.", "readme", true},
      {"*.txt", "Sales.TXT", true}, {"*.txt", "sales.txt.bak", false},
      {"*.txt", "txt", false},     {"a?c", "abc", true},        {"a?c", "ac", false},
      {"a?c", "abbc", false},      {"ab?", "ab", true},         {"ab??", "abc", true},
      {"s*.t*", "sales.txt", true}, {"s*s.*", "sales.txt", true}, {"x*", "sales", false},
      {"READ.ME", "read.me", true}, {"*.*", ".profile", true},  {"*", ".profile", true},
      {"*.mvn", "TMP0001.MVN", true}, {"tmp????.tmp", "tmp0001.tmp", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DosWildcardMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
}

class FindFileTest : public ::testing::Test {
 protected:
  // Data gets three visible files, one file whose name starts with a dot and one subdirectory, and
  // the root gets top.txt. The later expectations depend on exactly this set.
  void SetUp() override {
    dir_.Write("Data/readme", "12345");
    dir_.Write("Data/Sales.TXT", "x");
    dir_.Write("Data/notes.txt", "");
    dir_.Write("Data/.hidden", "");
    dir_.MakeDir("Data/Archive");
    dir_.Write("top.txt", "");
    ConfigureDosDrive(2, dir_.path());
    SetDosDrive(2);
  }
  // Clearing the drive table keeps the mapping, which points at a directory about to be deleted,
  // out of later tests.
  void TearDown() override { ResetDosDrives(); }

  // A failing first call also ends the loop, so a search that finds nothing gives an empty vector
  // rather than an error.
  std::vector<std::string> Names(const char* pattern, unsigned attributes) {
    std::vector<std::string> names;
    DosFindData data;
    for (unsigned err = DosFindFirst(pattern, attributes, &data); err == 0;
         err = DosFindNext(&data))
      names.push_back(data.found.name);
    return names;
  }

  DosTempDir dir_;
};

// Results come back sorted. _A_NORMAL leaves out directories and dot-named files. _A_HIDDEN adds
// ".hidden". _A_SUBDIR adds "." and ".." except at the drive root. Both slash kinds work, and
// directory names match in any case.
TEST_F(FindFileTest, PatternsAndAttributes) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Names("C:\\DATA\\*.*", _A_NORMAL), (V{"Sales.TXT", "notes.txt", "readme"}));
  EXPECT_EQ(Names("c:/data/*.txt", _A_NORMAL), (V{"Sales.TXT", "notes.txt"}));
  EXPECT_EQ(Names("C:\\DATA\\*", _A_NORMAL), (V{"readme"}));
  EXPECT_EQ(Names("C:\\DATA\\*.*", _A_SUBDIR), (V{".", "..", "Archive", "Sales.TXT", "notes.txt", "readme"}));
  EXPECT_EQ(Names("C:\\DATA\\*.*", _A_HIDDEN), (V{".hidden", "Sales.TXT", "notes.txt", "readme"}));
  EXPECT_EQ(Names("C:\\*.*", _A_SUBDIR), (V{"Data", "top.txt"})) << "no \".\" or \"..\" at a drive root";
  EXPECT_EQ(Names("*.txt", _A_NORMAL), (V{"top.txt"})) << "the current directory";
  EXPECT_EQ(Names("C:*.txt", _A_NORMAL), (V{"top.txt"}));
}

TEST_F(FindFileTest, EntryDetailsAndFailures) {
  DosFindData data;
  // A name without wildcards matches in any case but reports the stored case. The size is the five
  // bytes of "12345".
  ASSERT_EQ(DosFindFirst("C:\\data\\README", _A_NORMAL, &data), 0u);
  EXPECT_EQ(data.found.name, "readme");
  EXPECT_EQ(data.found.size, 5u);
  EXPECT_EQ(data.found.attrib, _A_NORMAL);
  EXPECT_GT(data.found.wr_date, 0);
  EXPECT_EQ(DosFindNext(&data), kDosNoMoreFiles);
  ASSERT_EQ(DosFindFirst("C:\\data\\arch*.*", _A_SUBDIR, &data), 0u);
  EXPECT_EQ(data.found.attrib, _A_SUBDIR);
  // An existing directory with no match gives kDosFileNotFound, while a missing directory gives
  // kDosPathNotFound.
  EXPECT_EQ(DosFindFirst("C:\\data\\*.xyz", _A_NORMAL, &data), kDosFileNotFound);
  EXPECT_EQ(DosFindFirst("C:\\nodir\\*.*", _A_NORMAL, &data), kDosPathNotFound);
}

}  // namespace
