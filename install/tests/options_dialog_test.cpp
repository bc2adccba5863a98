#include "install/options_dialog.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The format comes from the script: only its first %d is filled in, so a
// script cannot make the formatting read what is not there.
TEST(FormatKilobytes, FillsTheFirstNumberOnly) {
  struct Case {
    const char* format;
    std::string text;
  };
  const Case cases[] = {
      {"This needs %d KB.", "This needs 120 KB."},
      {"%d KB, 100%% sure", "120 KB, 100% sure"},
      {"%d and %d", "120 and %d"},
      {"%s %n %x", "%s %n %x"},
      {"trailing %", "trailing %"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatKilobytes(c.format, 120), c.text) << c.format;
}

}  // namespace
