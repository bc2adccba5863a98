/*
 * Tests the desktop menu writer on a scratch DOS drive. SetUp maps C: to a temporary directory
 * holding an application file and a 32 x 32 icon, and sets where entries, directory files, merged
 * menus and icons go. ExecLine is checked for turning DOS command lines into Exec lines. A
 * sequence of groups and items is checked for entries that desktop-file-validate accepts and for
 * an icon written as PNG. DeleteMenuGroup is checked to remove exactly the files of its group.
 */
#include "cli/desktop_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "cli/tests/bitmap_builder.h"
#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using mvn::MenuItem;

class DesktopMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.MakeDir("c/app dir");
    dir_.Write("c/app dir/demo.mva", "x");
    ConfigureDosDrive(2, dir_ / "c");  // C:
    places_ = {dir_ / "data/applications", dir_ / "data/desktop-directories",
               dir_ / "config/menus/applications-merged", dir_ / "data/icons"};
    // A 32 x 32 icon of 4 bits per pixel.
    const mvn::test::Bytes image = mvn::test::InfoHeader(32, 64, 4);
    // The ICO data is the header, whose height of 64 counts image and mask, followed by 64
    // colour-table bytes (16 entries), 512 image bytes (32 rows of 16) and 128 mask bytes (32 rows
    // of 4).
    mvn::test::Bytes data = image;
    const mvn::test::Bytes rest = mvn::test::Counting(64 + 16 * 32 + 4 * 32);
    data.insert(data.end(), rest.begin(), rest.end());
    const mvn::test::Bytes ico = mvn::test::Ico({{32, 32, data}});
    dir_.Write("c/app dir/demo.ico", std::string(ico.begin(), ico.end()));
  }
  // Undoes SetUp's drive mapping so that no test sees another's C:.
  void TearDown() override { ResetDosDrives(); }

  // Regular files under data and config, relative to the scratch directory, so that a test can
  // compare what was written or removed.
  std::set<std::string> Files() const {
    std::set<std::string> files;
    for (const char* top : {"data", "config"}) {
      if (!fs::exists(dir_ / top)) continue;
      for (const auto& e : fs::recursive_directory_iterator(dir_ / top))
        if (e.is_regular_file()) files.insert(fs::relative(e.path(), dir_.path()));
    }
    return files;
  }

  // desktop-file-validate's verdict: empty when the file is valid and
  // draws no warning (hints, such as the group's own category not being a
  // main one, are fine: the group's menu takes the item in by it).
  static std::string Validate(const std::string& path) {
    std::string output;
    // The exit status is appended as a last line so that the captured text alone shows whether the
    // tool succeeded. The single quotes keep a path with spaces together.
    FILE* pipe = popen(("desktop-file-validate '" + path + "' 2>&1; echo status=$?").c_str(), "r");
    if (!pipe) return "cannot run desktop-file-validate";
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    pclose(pipe);
    // A tool that cannot be run also fails here, because its status line is then not 0.
    const bool clean = output.ends_with("status=0\n") && output.find("error:") == std::string::npos &&
                       output.find("warning:") == std::string::npos;
    return clean ? std::string() : output;
  }

  DosTempDir dir_;
  mvn::MenuPlaces places_;
  const std::string mvnrun_ = "/opt/morvane/bin/MvnRun";
};

TEST_F(DesktopMenu, ExecLines) {
  const std::string app = dir_ / "c/app dir/demo.mva";
  struct Case {
    std::string command;
    std::string exec;
  };
  // A bare application file and MVNRUN.EXE given one both run through mvnrun_. Any other file goes
  // to xdg-open, with the path lower-cased under the drive's directory. $, backquote and backslash
  // get a doubled backslash and % is doubled, as the Exec key's quoting needs. An empty command
  // gives an empty line.
  const Case cases[] = {
      {"\"C:\\APP DIR\\DEMO.MVA\"", "\"/opt/morvane/bin/MvnRun\" \"" + app + "\""},
      {"C:\\WIN\\MVNRUN.EXE \"C:\\app dir\\demo.mva\"", "\"/opt/morvane/bin/MvnRun\" \"" + app + "\""},
      {"C:\\README.TXT", "xdg-open \"" + dir_.path() + "/c/readme.txt\""},
      {"C:\\$HOME`x`%u.txt", "xdg-open \"" + dir_.path() + "/c/\\\\$home\\\\`x\\\\`%%u.txt\""},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mvn::ExecLine(c.command, mvnrun_), c.exec) << c.command;
  }
}

TEST_F(DesktopMenu, GroupsAndItemsAreValidEntriesAndDeleteRemovesExactlyThem) {
  ASSERT_TRUE(mvn::CreateMenuGroup(places_, "Demo Apps"));
  ASSERT_TRUE(mvn::AddMenuItem(places_, "Demo Apps",
                               MenuItem{"\"C:\\app dir\\demo.mva\"", "Demo, the \"app\"", "C:\\APP DIR\\DEMO.ICO", 0},
                               mvnrun_));
  // An icon that cannot be read leaves the entry without one.
  ASSERT_TRUE(mvn::AddMenuItem(places_, "Demo Apps", MenuItem{"C:\\README.TXT", "No icon", "C:\\NONE.ICO", 0}, mvnrun_));
  // A backslash and a Latin-1 byte in the name must still give an entry that validates.
  ASSERT_TRUE(mvn::AddMenuItem(places_, "Demo Apps", MenuItem{"C:\\README.TXT", "Read\\me caf\xE9", "", 0}, mvnrun_));
  ASSERT_TRUE(mvn::CreateMenuGroup(places_, "Demo"));
  ASSERT_TRUE(mvn::AddMenuItem(places_, "Demo", MenuItem{"C:\\README.TXT", "Read me", "", 0}, mvnrun_));
  // An unrelated entry that DeleteMenuGroup must leave alone.
  dir_.Write("data/applications/other.desktop", "[Desktop Entry]\n");
  const std::set<std::string> all = Files();
  // Only the item whose icon could be read adds a PNG. Four of the ten files survive the deletion
  // below.
  EXPECT_EQ(all.size(), 10u);
  for (const std::string& file : all) {
    // Menu files and PNGs are not desktop entries, and the unrelated entry was not written by this
    // code, so only the remaining files go through the validator.
    if (file == "data/applications/other.desktop" || file.ends_with(".menu") || file.ends_with(".png")) continue;
    EXPECT_EQ(Validate(dir_ / file), "") << file << "\n" << dir_.Read(file);
  }
  const std::string id = mvn::MenuGroupId("Demo Apps");
  // Only the prefix of the id is pinned down; what follows the last hyphen is not checked.
  EXPECT_TRUE(id.starts_with("morvane-demo-apps-")) << id;
  // The merged menu takes in its items through an X- category named after the group id.
  EXPECT_NE(dir_.Read("config/menus/applications-merged/" + id + ".menu").find("<Category>X-" + id + "</Category>"),
            std::string::npos);
  // An item's file name is the group id, two hyphens and the item name with spaces and punctuation
  // turned into hyphens.
  const std::string with_icon = id + "--demo-the-app-";
  std::string icon_entry, no_icon_entry, png;
  for (const std::string& file : all) {
    if (file.find(with_icon) != std::string::npos && file.ends_with(".desktop")) icon_entry = dir_.Read(file);
    if (file.find("--no-icon-") != std::string::npos) no_icon_entry = dir_.Read(file);
    if (file.ends_with(".png")) png = dir_.Read(file);
  }
  EXPECT_NE(icon_entry.find("\nIcon=" + with_icon), std::string::npos) << icon_entry;
  EXPECT_TRUE(png.starts_with("\x89PNG")) << png.size();
  EXPECT_EQ(no_icon_entry.find("Icon="), std::string::npos) << no_icon_entry;

  // A file must stay exactly when its name does not contain the deleted group's id.
  ASSERT_TRUE(mvn::DeleteMenuGroup(places_, "Demo Apps"));
  std::set<std::string> left;
  for (const std::string& file : all)
    if (file.find(id) == std::string::npos) left.insert(file);
  EXPECT_EQ(Files(), left);
  EXPECT_EQ(left.size(), 4u);  // the other group's three files and the unrelated entry
}

}  // namespace
