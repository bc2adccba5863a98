/*
 * Tests how DOS names resolve to host paths: ResolveDosPath fills a DosPath with the host path,
 * the DOS name in its canonical form, whether it exists and its drive, from drives configured to
 * host roots and a current drive and directory per drive. The fixture mounts a temporary directory
 * as C: and its Data subdirectory as D:, with two names differing only in case and one UTF-8 name,
 * so case matching, Windows-1252 conversion and nested drives can be traced. ExpectMapping checks
 * one table row, and ScopedEnv lets the last test change HOME and the drive variables and restore
 * them.
 */
#include "platform/kernel/dos_path.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/tests/dos_temp_dir.h"

namespace {

// Drive numbers count from A: as 0.
constexpr int kC = 2;
constexpr int kD = 3;

class DosPathTest : public ::testing::Test {
 protected:
  // FILE and File need a case-sensitive host file system; D:'s root lies inside C:'s, so Sales.TXT
  // has a name on both drives.
  void SetUp() override {
    dir_.Write("Data/Sales.TXT", "x");
    dir_.Write("Case/FILE", "upper");
    dir_.Write("Case/File", "mixed");
    dir_.Write("Caf\xC3\xA9.txt", "utf-8 name");  // "Café.txt"
    ConfigureDosDrive(kC, dir_.path());
    ConfigureDosDrive(kD, dir_ / "Data");
    SetDosDrive(kC);
  }
  void TearDown() override { ResetDosDrives(); }

  DosTempDir dir_;
};

struct MapCase {
  const char* name;
  const char* host;  // below the temporary directory; nullptr: a failure
  const char* dos;
  bool exists;
  unsigned error = 0;
};

// On an expected failure only the error code is checked; on success the host path, DOS name and
// existence flag are, with an empty host meaning the temporary directory itself.
void ExpectMapping(const DosTempDir& dir, const MapCase& c) {
  DosPath path;
  unsigned err = ResolveDosPath(c.name, &path);
  if (!c.host) {
    EXPECT_EQ(err, c.error) << c.name;
    return;
  }
  ASSERT_EQ(err, 0u) << c.name;
  EXPECT_EQ(path.host, std::string(c.host).empty() ? dir.path() : dir / c.host) << c.name;
  EXPECT_EQ(path.dos, c.dos) << c.name;
  EXPECT_EQ(path.exists, c.exists) << c.name;
}

TEST_F(DosPathTest, DrivesSeparatorsAndCase) {
  // Among names differing only in case an exact match wins, otherwise the smallest in byte order,
  // so "file" and "fILE" both pick FILE before File; the Windows-1252 name CAFÉ.TXT finds the
  // UTF-8 file Café.txt and reports the disk's spelling in Windows-1252, while a new name is
  // lowered and stored on the host in UTF-8.
  const MapCase cases[] = {
      {"C:\\data\\sales.txt", "Data/Sales.TXT", "C:\\Data\\Sales.TXT", true},
      {"c:/DATA/SALES.txt", "Data/Sales.TXT", "C:\\Data\\Sales.TXT", true},
      {"C:\\.\\data\\\\.\\sales.txt", "Data/Sales.TXT", "C:\\Data\\Sales.TXT", true},
      {"d:\\Sales.Txt", "Data/Sales.TXT", "D:\\Sales.TXT", true},
      {"C:\\data", "Data", "C:\\Data", true},
      // New names are lower case; below a missing directory nothing is looked up.
      {"C:\\Data\\New.TXT", "Data/new.txt", "C:\\Data\\new.txt", false},
      {"C:\\NoDir\\Sub\\X.Y", "nodir/sub/x.y", "C:\\nodir\\sub\\x.y", false},
      // Names that differ only in case: the exact one, else the smallest.
      {"C:\\case\\File", "Case/File", "C:\\Case\\File", true},
      {"C:\\case\\file", "Case/FILE", "C:\\Case\\FILE", true},
      {"C:\\CASE\\fILE", "Case/FILE", "C:\\Case\\FILE", true},
      // ".." never leaves the drive.
      {"C:\\data\\..\\..\\..\\case", "Case", "C:\\Case", true},
      {"D:\\..", "Data", "D:\\", true},
      {"C:\\nodir\\..\\data\\sales.txt", "Data/Sales.TXT", "C:\\Data\\Sales.TXT", true},
      // Windows-1252 names meet UTF-8 host names.
      {"C:\\CAF\xC9.TXT", "Caf\xC3\xA9.txt", "C:\\Caf\xE9.txt", true},
      {"C:\\\xC9T\xC9", "\xC3\xA9t\xC3\xA9", "C:\\\xE9t\xE9", false},
      {"Q:\\x", nullptr, nullptr, false, kDosInvalidDrive},
      {"", nullptr, nullptr, false, kDosInvalidName},
      {"C:\\*.txt", nullptr, nullptr, false, kDosInvalidName},
      {"C:\\a?", nullptr, nullptr, false, kDosInvalidName},
      {"C:\\a:b", nullptr, nullptr, false, kDosInvalidName},
  };
  for (const MapCase& c : cases) ExpectMapping(dir_, c);
}

TEST_F(DosPathTest, CurrentDriveAndDirectoryPerDrive) {
  std::string cwd;
  // Each drive starts at its root.
  ASSERT_TRUE(GetDosCurrentDir(kC, &cwd));
  EXPECT_EQ(cwd, "C:\\");
  ASSERT_EQ(SetDosCurrentDir("c:\\DATA"), 0u);
  ASSERT_TRUE(GetDosCurrentDir(kC, &cwd));
  EXPECT_EQ(cwd, "C:\\Data");
  // A file or a missing name cannot become the current directory.
  EXPECT_EQ(SetDosCurrentDir("C:\\data\\sales.txt"), kDosPathNotFound);
  EXPECT_EQ(SetDosCurrentDir("C:\\nothing"), kDosPathNotFound);
  // Relative names resolve against C:\Data, and "C:" alone names that directory.
  const MapCase onC[] = {
      {"sales.txt", "Data/Sales.TXT", "C:\\Data\\Sales.TXT", true},
      {"..\\case\\FILE", "Case/FILE", "C:\\Case\\FILE", true},
      {"\\case", "Case", "C:\\Case", true},  // a leading backslash is the drive root
      {"C:", "Data", "C:\\Data", true},
  };
  for (const MapCase& c : onC) ExpectMapping(dir_, c);

  ASSERT_TRUE(SetDosDrive(kD));
  EXPECT_EQ(GetDosDrive(), kD);
  const MapCase onD[] = {
      {"sales.txt", "Data/Sales.TXT", "D:\\Sales.TXT", true},
      {"C:sales.txt", "Data/Sales.TXT", "C:\\Data\\Sales.TXT", true},  // C's own directory
  };
  for (const MapCase& c : onD) ExpectMapping(dir_, c);
  EXPECT_FALSE(SetDosDrive(16)) << "Q: is not configured";
  // A refused switch leaves the current drive as it was.
  EXPECT_EQ(GetDosDrive(), kD);
}

TEST_F(DosPathTest, NativeAbsolutePaths) {
  // The temporary directory's own name, in the wrong case, still resolves.
  std::string upper;
  // Upper-cases the whole temporary path, so even the components above C:'s root must match
  // without case.
  for (char ch : dir_.path()) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  std::string nativeName = dir_.path() + "/Data/sales.txt";
  std::string upperName = upper + "/CASE";
  // A host path inside both drives maps to D:, whose root is the deeper one.
  const MapCase cases[] = {
      {nativeName.c_str(), "Data/Sales.TXT", "D:\\Sales.TXT", true},  // the innermost drive
      {upperName.c_str(), "Case", "C:\\Case", true},
      // The first component does not exist under "/": a DOS root path.
      {"/nosuchtop/x", "nosuchtop/x", "C:\\nosuchtop\\x", false},
  };
  for (const MapCase& c : cases) ExpectMapping(dir_, c);

  DosPath path;
  ASSERT_EQ(ResolveDosPath("/", &path), 0u);
  EXPECT_EQ(path.host, dir_.path()) << "\"/\" alone is the current drive's root";
  // An empty root unconfigures Z: (25), C: and D:, leaving no drive to hold a host path, so the
  // path resolves natively with ".." folded, the DOS name equal to the host path and drive -1.
  ConfigureDosDrive(25, "");
  ConfigureDosDrive(kC, "");
  ConfigureDosDrive(kD, "");
  ASSERT_EQ(ResolveDosPath("/usr/../usr", &path), 0u);
  EXPECT_EQ(path.host, "/usr");
  EXPECT_EQ(path.dos, "/usr") << "no drive holds it";
  EXPECT_EQ(path.drive, -1);
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // Remembers the old value, if any, so the destructor can put it back, or unset the variable when
  // there was none.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    Set(value);
  }
  ~ScopedEnv() { Set(old_ ? old_->c_str() : nullptr); }
  void Set(const char* value) {
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as the string literals used
  // here do.
  const char* name_;
  std::optional<std::string> old_;
};

// ResetDosDrives reads the environment again: with MORVANE_DRIVES unset, C: is HOME, Z: is "/" and
// D: is empty, and the working directory decides the current drive and its directory.
TEST_F(DosPathTest, DefaultsAndEnvironment) {
  ScopedEnv home("HOME", dir_.path().c_str());
  ScopedEnv dataRoot("MORVANE_DATA_ROOT", nullptr);
  ScopedEnv drives("MORVANE_DRIVES", nullptr);
  // getcwd with a null buffer allocates the name, freed after changing back to it.
  char* oldCwd = getcwd(nullptr, 0);
  ASSERT_EQ(chdir((dir_ / "Data").c_str()), 0);
  ResetDosDrives();
  EXPECT_EQ(DosDriveRoot(kC), dir_.path());
  EXPECT_EQ(DosDriveRoot(25), "/");
  EXPECT_EQ(DosDriveRoot(kD), "");
  EXPECT_EQ(GetDosDrive(), kC) << "the working directory lies on C:";
  std::string cwd;
  ASSERT_TRUE(GetDosCurrentDir(kC, &cwd));
  EXPECT_EQ(cwd, "C:\\Data");

  // MORVANE_DRIVES holds letter=root pairs split by ";", letters in either case; a trailing slash
  // is dropped, an empty root removes the drive and a relative root is ignored.
  drives.Set(("d=" + dir_.path() + "/Case/;C=;x=relative").c_str());
  ResetDosDrives();
  EXPECT_EQ(DosDriveRoot(kD), dir_ / "Case");
  EXPECT_EQ(DosDriveRoot(kC), "");
  EXPECT_EQ(DosDriveRoot('x' - 'a'), "") << "roots must be absolute";
  // With C: removed, the working directory lies only under Z:'s root "/".
  EXPECT_EQ(GetDosDrive(), 25) << "only Z: holds the working directory";

  ASSERT_EQ(chdir(oldCwd), 0);
  std::free(oldCwd);
}

}  // namespace
