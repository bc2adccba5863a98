/*
 * Tests the table of loaded libraries. It checks how library names map to files on the search
 * path, that the same library opened twice fills one slot, how entries are looked up, how failures
 * are reported, the limit on loaded libraries, and the system modules that are never loaded. The
 * fixture copies one test library under many file names into a scratch directory and makes that
 * directory the runtime search path. TearDown frees the libraries and clears both hooks before
 * deleting the files.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/dll_table.h"
#include "core/system_modules.h"
#include "runtime/runtime_state.h"
#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

namespace fs = std::filesystem;

// A scratch directory of library files (copies of the test library under
// other names), searched as the program path.
class DllTableTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    // The directory name carries the process id, so separate runs of the test binary do not share
    // files. Anything left from an earlier run is removed first.
    dir = fs::temp_directory_path() / ("mvn-dll-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    Runtime().search_path_with_runtime = dir.string();
  }
  void TearDown() override {
    // Libraries are freed before their files are deleted. The hooks are reset so each test starts
    // with neither a lookup nor a mapper.
    FreeAllLibraries();
    SetSystemEntryLookup(nullptr);
    SetLibraryDirectoryMapper(nullptr);
    ResetRuntimeState();
    fs::remove_all(dir);
    ReportTest::TearDown();
  }

  // Every library made here is the same test library under a different name. An empty where puts
  // it in the scratch directory.
  fs::path AddLibrary(const std::string& file, const fs::path& where = {}) {
    fs::path target = (where.empty() ? dir : where) / file;
    fs::copy_file(MVN_EXTERNAL_TEST_LIBRARY, target, fs::copy_options::overwrite_existing);
    return target;
  }
  std::string TakeErrors() {
    std::string text = ErrorLog();
    host.ClearLogText(MemoryReportHost::kErrorLog);
    return text;
  }

  fs::path dir;
};

// Matching ignores case. A .dll, .exe or missing extension finds a .so file, with or without a
// "lib" prefix. Any other extension must match as given, so "plain" does not find plain.drv. A
// found file is returned as a canonical path, and an empty name finds nothing.
TEST_F(DllTableTest, LibraryNamesMapToSharedObjectsWithoutRegardToCase) {
  AddLibrary("ExtTest.so");
  AddLibrary("libctl.so");
  AddLibrary("plain.drv");
  struct Case {
    const char* name;
    const char* file;  // nullptr: not found
  };
  const Case cases[] = {
      {"exttest", "ExtTest.so"},     {"EXTTEST.DLL", "ExtTest.so"}, {"ExtTest.exe", "ExtTest.so"},
      {"CTL", "libctl.so"},          {"ctl.dll", "libctl.so"},      {"PLAIN.DRV", "plain.drv"},
      {"plain", nullptr},            {"missing.dll", nullptr},      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string found = FindLibraryFile(c.name, dir.string());
    EXPECT_EQ(found, c.file ? fs::canonical(dir / c.file).string() : std::string());
  }
}

// The path is split at ';', and a directory that does not exist is skipped. The first directory
// holding the file wins. A name that includes a directory is searched only in that directory.
TEST_F(DllTableTest, SearchFollowsThePathAndNamesWithADirectoryStayInIt) {
  const fs::path first = dir / "first";
  const fs::path second = dir / "second";
  fs::create_directories(first);
  fs::create_directories(second);
  AddLibrary("both.so", first);
  AddLibrary("both.so", second);
  AddLibrary("only2.so", second);
  const std::string path = "/no/such/dir;" + first.string() + ";" + second.string();
  EXPECT_EQ(FindLibraryFile("both", path), (first / "both.so").string());
  EXPECT_EQ(FindLibraryFile("only2.dll", path), (second / "only2.so").string());
  EXPECT_EQ(FindLibraryFile((second / "BOTH.DLL").string(), path), (second / "both.so").string());
  EXPECT_EQ(FindLibraryFile((first / "only2.dll").string(), path), "");
  // DOS directories mean nothing until the platform maps them.
  EXPECT_EQ(FindLibraryFile("both", "C:\\APPS\\"), "");
  // The mapper lambda has no capture, so the directory it returns is kept in a static.
  static std::string mapped;
  mapped = second.string();
  SetLibraryDirectoryMapper(
      [](std::string_view element) { return element == "C:\\APPS\\" ? mapped : std::string(); });
  EXPECT_EQ(FindLibraryFile("both", "C:\\APPS\\"), (second / "both.so").string());
}

// Two spellings of one name open the same slot, and the count stays at 1 until FreeAllLibraries
// empties the table.
TEST_F(DllTableTest, OpeningALibraryTwiceCountsItOnce) {
  AddLibrary("ExtTest.so");
  LibraryRef a = OpenLibrary("exttest.dll");
  LibraryRef b = OpenLibrary("EXTTEST");
  ASSERT_TRUE(a.IsOpen());
  EXPECT_FALSE(a.system);
  EXPECT_EQ(a.index, b.index);
  EXPECT_EQ(LoadedLibraryCount(), 1);
  EXPECT_EQ(TakeErrors(), "");
  FreeAllLibraries();
  EXPECT_EQ(LoadedLibraryCount(), 0);
}

// An entry is tried as given, then in capitals, then in lower case. So "extadd" cannot reach an
// export spelled "ExtAdd": none of its three forms matches.
TEST_F(DllTableTest, EntriesAreFoundAsGivenThenInCapitalsThenInLowerCase) {
  AddLibrary("ExtTest.so");
  LibraryRef library = OpenLibrary("exttest");
  ASSERT_TRUE(library.IsOpen());
  auto add = reinterpret_cast<int (*)(int, int)>(FindLibraryEntry(library, "ExtAdd", 0));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  auto seven = reinterpret_cast<int (*)()>(FindLibraryEntry(library, "extSeven", 0));
  ASSERT_NE(seven, nullptr);
  EXPECT_EQ(seven(), 7);
  EXPECT_EQ(FindLibraryEntry(library, "extadd", 0), nullptr);
  EXPECT_EQ(FindLibraryEntry(library, "NoSuchRoutine", 0), nullptr);
  // Shared objects have no ordinals.
  EXPECT_EQ(FindLibraryEntry(library, "", 1), nullptr);
}

// A file that is not a library is refused with the same message as a missing one. Neither takes a
// slot.
TEST_F(DllTableTest, MissingAndBrokenLibrariesAreReported) {
  std::ofstream(dir / "broken.so") << "not a library";
  for (const char* name : {"nothere.dll", "BROKEN"}) {
    EXPECT_FALSE(OpenLibrary(name).IsOpen());
    EXPECT_EQ(TakeErrors(), std::string("Unable to load DLL \"") + name + "\".\r\n");
  }
  EXPECT_EQ(LoadedLibraryCount(), 0);
}

// kMaxLoadedLibraries slots can be filled. Opening an already loaded library again still succeeds,
// because it reuses its slot. Only a new one beyond the limit is refused, and freeing all makes
// room again.
TEST_F(DllTableTest, AThirtyThirdLibraryIsRefused) {
  for (int i = 0; i <= kMaxLoadedLibraries; ++i) AddLibrary("lib" + std::to_string(i) + ".so");
  for (int i = 0; i < kMaxLoadedLibraries; ++i) ASSERT_TRUE(OpenLibrary("lib" + std::to_string(i)).IsOpen());
  EXPECT_TRUE(OpenLibrary("lib0.dll").IsOpen());
  EXPECT_EQ(TakeErrors(), "");
  EXPECT_FALSE(OpenLibrary("lib32").IsOpen());
  EXPECT_EQ(TakeErrors(), "Too many DLL's in use.\r\n");
  FreeAllLibraries();
  EXPECT_TRUE(OpenLibrary("lib32").IsOpen());
}

TEST_F(DllTableTest, SystemModulesAreNotLoadedAndResolveThroughTheLookup) {
  struct Case {
    const char* name;
    int module;
  };
  // Only user, kernel and gdi, bare or with .exe, are system modules (indices 0, 1 and 2). Other
  // extensions and names are not.
  const Case cases[] = {{"user", 0}, {"KERNEL.EXE", 1}, {"Gdi.exe", 2}, {"users", -1}, {"gdi.dll", -1}};
  for (const Case& c : cases) EXPECT_EQ(SystemModuleIndex(c.name), c.module) << c.name;

  LibraryRef kernel = OpenLibrary("Kernel");
  ASSERT_TRUE(kernel.IsOpen());
  EXPECT_TRUE(kernel.system);
  // A system module is opened without loading anything, so the loaded count stays at 0. Its
  // entries resolve only through the lookup hook, and with no hook they are null.
  EXPECT_EQ(LoadedLibraryCount(), 0);
  EXPECT_EQ(FindLibraryEntry(kernel, "GetTickCount", 0), nullptr);

  static int marker = 0;
  // The hook receives the module index, the name and the ordinal. This one answers only for
  // kernel, module 1, so the user lookup below gets null.
  SetSystemEntryLookup([](int module, std::string_view name, int ordinal) -> void* {
    return module == 1 && (name == "GetTickCount" || ordinal == 13) ? &marker : nullptr;
  });
  EXPECT_EQ(FindLibraryEntry(kernel, "GetTickCount", 0), &marker);
  EXPECT_EQ(FindLibraryEntry(kernel, "", 13), &marker);
  EXPECT_EQ(FindLibraryEntry(OpenLibrary("user"), "GetTickCount", 0), nullptr);
}

}  // namespace
}  // namespace mvn
