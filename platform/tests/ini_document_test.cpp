/*
 * Tests IniDocument, which parses INI text and answers lookups and edits against the stored lines.
 * Sections and keys match without regard to case or surrounding blanks, and the first matching
 * section answers. Text() gives the document back with edits applied only to the lines they
 * concern, keeping comments, blank lines and the file's line ends.
 */
#include "platform/kernel/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Holds the awkward cases: two spellings of one section, trailing blanks on a value, an empty
// value, a line without '=', a padded key with a quoted value, and a commented-out key.
const char kSample[] =
    "; settings\r\n"
    "[Windows]\r\n"
    "Device = PDF,pdf,file:  \r\n"
    "load=\r\n"
    "junk line without equals\r\n"
    "[windows]\r\n"
    "device=second\r\n"
    "\r\n"
    "[Ports]\r\n"
    "  LPT1:  =\"quoted\"\r\n"
    ";device=commented\r\n";

TEST(IniDocument, Lookups) {
  IniDocument doc(kSample);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"windows", "device", "PDF,pdf,file:"},  // blanks trimmed, first section wins
      {"WINDOWS", "DEVICE", "PDF,pdf,file:"},
      {" Windows ", "device ", "PDF,pdf,file:"},
      {"windows", "load", ""},
      {"windows", "junk line without equals", std::nullopt},
      {"ports", "lpt1:", "\"quoted\""},  // quotes are kept
      {"ports", "device", std::nullopt},  // a comment is no entry
      {"ports", ";device", std::nullopt},
      {"missing", "device", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(doc.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  // Keys come from the first matching section only, in their stored spelling; the line without '='
  // is not a key.
  EXPECT_EQ(doc.Keys("WINDOWS"), (std::vector<std::string>{"Device", "load"}));
  EXPECT_EQ(doc.Keys("nothing"), std::vector<std::string>{});
  // Sections lists every header in file order, keeping duplicates and their spelling.
  EXPECT_EQ(doc.Sections(), (std::vector<std::string>{"Windows", "windows", "Ports"}));
  EXPECT_EQ(doc.Text(), kSample) << "reading changes nothing";
}

// Each case parses the before text, applies one edit and expects exactly the after text. A
// replaced entry is rewritten as key=value without blanks, and an added line follows the file's
// line-end style, with LF for an empty file.
TEST(IniDocument, EditsTouchOnlyTheirLines) {
  struct Case {
    const char* name;
    const char* before;
    void (*edit)(IniDocument&);
    const char* after;
  } cases[] = {
      {"replace keeps the key's spelling", "[a]\r\nKey = old\r\n; c\r\n",
       [](IniDocument& d) { d.SetValue("A", "key", "new"); }, "[a]\r\nKey=new\r\n; c\r\n"},
      {"add after the last entry, before blank lines", "[a]\nx=1\n\n[b]\ny=2\n",
       [](IniDocument& d) { d.SetValue("a", "z", "3"); }, "[a]\nx=1\nz=3\n\n[b]\ny=2\n"},
      {"add to a section at the end without a final line end", "[a]\r\nx=1",
       [](IniDocument& d) { d.SetValue("a", "z", "3"); }, "[a]\r\nx=1\r\nz=3\r\n"},
      {"new section at the end, separated by a blank line", "; top\n[a]\nx=1\n",
       [](IniDocument& d) { d.SetValue("New", "k", "v"); }, "; top\n[a]\nx=1\n\n[New]\nk=v\n"},
      {"new section in an empty file", "",
       [](IniDocument& d) { d.SetValue("s", "k", "v"); }, "[s]\nk=v\n"},
      {"delete key", "[a]\r\nx=1\r\ny=2\r\n",
       [](IniDocument& d) { EXPECT_TRUE(d.DeleteKey("a", "X")); }, "[a]\r\ny=2\r\n"},
      {"delete missing key", "[a]\nx=1\n",
       [](IniDocument& d) { EXPECT_FALSE(d.DeleteKey("a", "q")); }, "[a]\nx=1\n"},
      {"delete section with its comments", "[a]\nx=1\n[b]\n;c\ny=2\n\n[c]\nz=3\n",
       [](IniDocument& d) { EXPECT_TRUE(d.DeleteSection("B")); }, "[a]\nx=1\n[c]\nz=3\n"},
  };
  for (const Case& c : cases) {
    IniDocument doc(c.before);
    c.edit(doc);
    EXPECT_EQ(doc.Text(), c.after) << c.name;
  }
}

}  // namespace
