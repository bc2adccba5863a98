/*
 * Checks the copy error message for each DOS error code. The low-disk-space advice is added only
 * for write errors (code 29), and a code with no text of its own is shown by number.
 */
#include "install/copy_error_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CopyErrorText, TextsByCode) {
  struct Case {
    unsigned code;
    bool low_space;
    std::string text;
  };
  const Case cases[] = {
      {2, false, "File not found; unable to copy file\nA:\\X"},
      {5, true, "Access denied; unable to copy file\nA:\\X"},  // the advice is for write errors only
      {29, false, "Write error; unable to copy file\nA:\\X"},
      {29, true,
       "Write error; unable to copy file\nInsufficient disk space; exit Install and delete one or more files to "
       "increase available disk space.\nA:\\X"},
      {30, false, "DOS Error #30\nA:\\X"},
      {33, false, "Network error; unable to copy file\nA:\\X"},
  };
  // The code labels a failing case.
  for (const Case& c : cases) EXPECT_EQ(CopyErrorText(c.code, c.low_space, "A:\\X"), c.text) << c.code;
}

}  // namespace
