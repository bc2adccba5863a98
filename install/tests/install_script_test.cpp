/*
 * Tests CompactScript, which turns script text into a compact image, and the lookups that read
 * that image: FindSection, LineText, CountLines, NextLine, GetField and GetReference. In the image
 * each source line ends in a NUL, blanks outside quotes, comments and blank lines are gone, and
 * the whole ends in NUL, NUL, 0x1a. The lookup fixture compacts one shared script per test, and
 * each lookup takes a line position that FindSection or NextLine produced.
 */
#include "install/install_script.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using std::string_literals::operator""s;

// Reading the cases: a newline becomes a NUL, and the end adds "\0\0\x1a", so an unterminated last
// line ("b=2") ends in one NUL fewer. A ';' ends the line even inside quotes, and a section header
// is preceded by an empty line.
TEST(CompactScript, DropsCommentsBlanksAndBlankLines) {
  struct Case {
    const char* name;
    std::string file;
    std::string image;
  };
  const Case cases[] = {
      {"blanks outside quotes vanish", "a = b c\n", "a=bc\0\0\0\x1a"s},
      {"quoted blanks stay", "a=\" b c \"\n", "a=\" b c \"\0\0\0\x1a"s},
      {"comment line leaves no line", "a=1\n; note\nb=2\n", "a=1\0b=2\0\0\0\x1a"s},
      {"comment after a value", "a=1 ; note\nb=2", "a=1\0b=2\0\0\x1a"s},
      {"quoted semicolon still comments", "a=\"x;y\"\n", "a=\"x\0\0\0\x1a"s},
      {"blank lines and CR vanish", "a=1\r\n\r\n  \n\tb=2\r\n", "a=1\0b=2\0\0\0\x1a"s},
      {"header gets an empty line and keeps blanks", "a=1\n[my group]\nx = 1\n",
       "a=1\0\0[my group]\0x=1\0\0\0\x1a"s},
      {"empty file", "", "\0\0\x1a"s},
  };
  // The images are std::string literals with the s suffix, so their embedded NULs take part in the
  // comparison.
  for (const Case& c : cases) EXPECT_EQ(CompactScript(c.file).bytes, c.image) << c.name;
}

// Section names are matched whole and without regard to case, but the blank in "my group" is kept,
// so "mygroup" finds nothing.
const char kScript[] =
    "[data]\n"
    "defdir = C:\\MYAPP\n"
    "libdir=W:MVNLIB   ; the runtime\n"
    "quoted = \"  spaced out  \"\n"
    "\n"
    "[dialog]\n"
    "caption=\"My App Setup\"\nplain=My App Setup\n"
    "diskkfmt=\"Needs %d KB, or so\"\n"
    "\n"
    "[buttons]\n"
    "1,120,Base\n"
    "0,40,\"Samples, many\"\n"
    "\n"
    "[my group]\n"
    "key=\"a,b\", c ,\"d\"\n"
    "0,Title,0:app.mva,,\n";

class ScriptLookup : public ::testing::Test {
 protected:
  // Built anew for each test, so no test sees another's lookups.
  ScriptImage script = CompactScript(kScript);
};

// FindSection gives the first line after the header, and NextLine gives kNoLine past the section's
// last line rather than running into the next section.
TEST_F(ScriptLookup, SectionsAndLines) {
  const std::size_t buttons = FindSection(script, "BUTTONS");
  ASSERT_NE(buttons, kNoLine);
  EXPECT_EQ(LineText(script, buttons), "1,120,Base");
  EXPECT_EQ(CountLines(script, buttons), 2);
  EXPECT_EQ(NextLine(script, NextLine(script, buttons)), kNoLine);
  EXPECT_EQ(CountLines(script, FindSection(script, "my group")), 2);
  EXPECT_EQ(FindSection(script, "mygroup"), kNoLine);
  EXPECT_EQ(FindSection(script, "button"), kNoLine);
  EXPECT_EQ(FindSection(script, "nothing"), kNoLine);
  EXPECT_EQ(CountLines(script, kNoLine), 0);
}

TEST_F(ScriptLookup, Fields) {
  struct Case {
    const char* section;
    int line;
    int number;
    std::optional<std::string> field;
  };
  // Field 0 is the key before '='. Comma fields count from 1, quotes come off, and the blanks
  // inside the quotes are trimmed, which CompactScript itself keeps.
  const Case cases[] = {
      {"buttons", 0, 1, "1"},
      {"buttons", 0, 3, "Base"},
      {"buttons", 0, 0, std::nullopt},  // no key: numbering starts at 1
      {"buttons", 1, 3, "Samples, many"},
      {"buttons", 1, 4, std::nullopt},
      {"my group", 0, 0, "key"},
      {"my group", 0, 1, "a,b"},
      {"my group", 0, 2, "c"},
      {"my group", 0, 3, "d"},
      {"my group", 1, 4, ""},  // an empty field between commas
      {"my group", 1, 5, ""},  // a trailing comma makes one more, empty
      {"my group", 1, 6, std::nullopt},
      {"data", 2, 1, "spaced out"},
  };
  for (const Case& c : cases) {
    std::size_t line = FindSection(script, c.section);
    // Steps from the section's first line to line c.line of that section.
    for (int i = 0; i < c.line; ++i) line = NextLine(script, line);
    EXPECT_EQ(GetField(script, line, c.number), c.field) << c.section << " " << c.line << " " << c.number;
  }
}

TEST_F(ScriptLookup, ValuesAndReferences) {
  struct Case {
    const char* reference;
    std::optional<std::string> value;
  };
  // A reference is "section.key" with either part in any case. A value that is quoted as a whole
  // loses its quotes, and unquoted blanks are already gone ("MyAppSetup"). A missing section,
  // missing key or missing dot gives nullopt.
  const Case cases[] = {
      {"data.defdir", "C:\\MYAPP"},
      {"DATA.LIBDIR", "W:MVNLIB"},
      {"data.quoted", "spaced out"},
      {"dialog.caption", "My App Setup"},
      {"dialog.plain", "MyAppSetup"},
      {"dialog.diskkfmt", "Needs %d KB, or so"},  // the comma is quoted
      {"my group.key", "\"a,b\",c,\"d\""},  // a separator outside quotes: whole
      {"data.missing", std::nullopt},
      {"nosection.defdir", std::nullopt},
      {"nodot", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GetReference(script, c.reference), c.value) << c.reference;
}

}  // namespace
