#include "platform/user/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

class HelpViewerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
  }
};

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
