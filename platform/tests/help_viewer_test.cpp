#include "platform/user/help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tests/window_test_support.h"

namespace {

// The platform started headless, as for the window tests.
using HelpViewerTest = WindowTest;

TEST_F(HelpViewerTest, ShowsTheFileAtTheAnchorAndRefusesAMissingFile) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "mvn_help_viewer_test.html";
  std::ofstream(file) << "<html><body><p><a name=\"intro\">Intro</a></p></body></html>";
  ASSERT_TRUE(ShowHelpFile(0, file.string(), "intro"));
  HelpPage page = CurrentHelpPage();
  EXPECT_EQ(page.file, file.string());
  EXPECT_EQ(page.anchor, "intro");
  EXPECT_TRUE(page.visible);
  // The same window shows the next request; the index is the top.
  ASSERT_TRUE(ShowHelpFile(0, file.string(), ""));
  EXPECT_EQ(CurrentHelpPage().anchor, "");

  EXPECT_FALSE(ShowHelpFile(0, (file.string() + ".missing"), ""));
  EXPECT_EQ(CurrentHelpPage().file, file.string());
  std::filesystem::remove(file);
}

}  // namespace
