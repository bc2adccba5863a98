/*
 * Checks the pack tool's command-line parser and two helpers used when building a pack. The option
 * tests show three rules: a value may follow its option as the next argument or after an equals
 * sign, repeated list options add up in order, and "--" ends option parsing. The build tests cover
 * turning line ends into CR LF and making a program name from a file path.
 */
#include "cli/pack_build.h"
#include "cli/pack_options.h"

#include <gtest/gtest.h>

namespace mvn {
namespace {

TEST(PackOptions, ParsesValuesInBothForms) {
  PackOptions options;
  std::string why;
  // --resident appears once with a separate value and once with "=". The "--" makes "--odd.mvn" a
  // program file rather than an option.
  ASSERT_TRUE(ParsePackOptions({"--title=A b", "--resident", "x", "-o", "out.mva", "--resident=y", "--",
                                "--odd.mvn", "main.mvn"},
                               options, why))
      << why;
  EXPECT_EQ(options.mode, PackMode::kPack);
  EXPECT_EQ(options.title, "A b");
  EXPECT_EQ(options.output, "out.mva");
  EXPECT_EQ(options.resident, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(options.programs, (std::vector<std::string>{"--odd.mvn", "main.mvn"}));

  PackOptions forms;
  ASSERT_TRUE(ParsePackOptions({"--protect", "a", "--tokenize=b", "--protect=c", "-o", "out.mva", "a.mvn"}, forms,
                               why))
      << why;
  EXPECT_EQ(forms.protect, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(forms.tokenize, (std::vector<std::string>{"b"}));
  // Options that are not given leave their lists empty.
  EXPECT_TRUE(forms.resident.empty());

  PackOptions list;
  ASSERT_TRUE(ParsePackOptions({"--list", "a.mva"}, list, why));
  EXPECT_EQ(list.mode, PackMode::kList);
  PackOptions help;
  // --help sets kHelp mode even when it comes after other options.
  ASSERT_TRUE(ParsePackOptions({"-o", "x", "--help"}, help, why));
  EXPECT_EQ(help.mode, PackMode::kHelp);
}

TEST(PackOptions, OptionFlags) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  // Accepted forms are decimal, or hex with a 0x or 0X prefix, from 0 to 255. Values out of range,
  // signs, empty text, a bare prefix, trailing blanks and exponents all fail.
  for (const Case& c : {Case{"0", true, 0}, {"255", true, 255}, {"0x3F", true, 63}, {"0X0b", true, 11},
                        {"256", false, 0}, {"0x100", false, 0}, {"-1", false, 0}, {"", false, 0},
                        {"0x", false, 0}, {"3 ", false, 0}, {"1e2", false, 0}}) {
    // 99 only marks the starting value; flags is checked just on success.
    std::uint8_t flags = 99;
    EXPECT_EQ(ParseOptionFlags(c.text, flags), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(flags, c.value) << c.text;
    }
  }
}

TEST(PackBuild, LineFeedsGetCarriageReturns) {
  // Converts through byte vectors, since the helper works on bytes rather than text.
  auto convert = [](std::string_view text) {
    const std::vector<std::uint8_t> bytes(text.begin(), text.end());
    const std::vector<std::uint8_t> out = WithCrLfLineEnds(bytes);
    return std::string(out.begin(), out.end());
  };
  EXPECT_EQ(convert("a\nb"), "a\r\nb");
  EXPECT_EQ(convert("a\r\nb\r\n"), "a\r\nb\r\n");
  EXPECT_EQ(convert("\n\n"), "\r\n\r\n");
  EXPECT_EQ(convert("a\rb"), "a\rb");  // a lone carriage return already ends a line
  EXPECT_EQ(convert(""), "");
}

TEST(PackBuild, ProgramNamesComeFromFileNames) {
  // Only the last path part is kept, and it is lower-cased. A dot in a directory name does not
  // count as an extension, and .mvn is added only when the name has none.
  EXPECT_EQ(ProgramNameOfFile("dir/Sub.Dir/MAIN.MVN"), "main.mvn");
  EXPECT_EQ(ProgramNameOfFile("report"), "report.mvn");
  EXPECT_EQ(ProgramNameOfFile("x/data.txt"), "data.txt");
}

}  // namespace
}  // namespace mvn
