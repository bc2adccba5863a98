/*
 * Tests the module loader in four ways. FindModuleFile searches a semicolon-separated path for a
 * library whose base name matches without regard to case, taking a `.exe`, `.dll`, `.so` or no
 * extension. LoadLibrary takes only full paths, returns codes below 32 on failure and counts
 * references, so each load needs its own FreeLibrary. GetProcAddress looks symbols up by name.
 * Built-in module names load without a file and carry procedures registered by name and ordinal.
 */
#include "platform/kernel/module.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

// The directory that holds TestMod.so, taken from a macro set for the build.
const std::string kModuleDir = MVN_TEST_MODULE_DIR;

TEST(Modules, FindsLibrariesAlongTheProgramPath) {
  const std::string expected = kModuleDir + "/TestMod.so";
  // The path starts with a directory that does not exist and an empty entry, so the search must
  // pass over both to reach the real one.
  const std::string path = "c:\\no\\such\\dir;;" + kModuleDir;
  struct Case {
    const char* name;
    bool found;
  } cases[] = {{"TESTMOD", true},      {"testmod.exe", true}, {"TestMod.DLL", true},
               {"testmod.so", true},   {"libtestmod", false}, {"other", false},
               {"testmod.txt", false}};
  for (const Case& c : cases)
    EXPECT_EQ(FindModuleFile(c.name, path), c.found ? expected : "") << c.name;
  // With a directory in the name the path argument is empty, yet the file is still found, because
  // the name is used as it stands.
  EXPECT_EQ(FindModuleFile((kModuleDir + "/testmod").c_str(), ""), expected)
      << "a name with a directory is not searched for";
}

TEST(Modules, LoadsOnlyByPathAndCountsReferences) {
  // The test expects 2 for a bare name and for a missing file, and 11 below for a file that exists
  // but is not a library.
  EXPECT_EQ(LoadLibrary("TestMod.so"), 2) << "a bare name is never loaded";
  EXPECT_EQ(LoadLibrary((kModuleDir + "/missing.so").c_str()), 2);
  DosTempDir dir;
  dir.Write("fake.so", "not a library");
  EXPECT_EQ(LoadLibrary((dir / "fake.so").c_str()), 11);

  std::string file = FindModuleFile("testmod", kModuleDir);
  HINSTANCE h = LoadLibrary(file.c_str());
  // Handles of 32 and above are successes; smaller values are the failure codes checked above.
  ASSERT_GE(h, 32);
  // Loading the same file again returns the same handle and adds a reference, which is why
  // FreeLibrary is called twice below.
  EXPECT_EQ(LoadLibrary(file.c_str()), h);

  auto add = reinterpret_cast<int (*)(int, int)>(GetProcAddress(h, "MvnTestAdd"));
  ASSERT_NE(add, nullptr);
  EXPECT_EQ(add(2, 3), 5);
  auto seven = reinterpret_cast<int (*)()>(GetProcAddress(h, "MvnSeven"));
  ASSERT_NE(seven, nullptr) << "found in capitals";
  EXPECT_EQ(seven(), 7);
  EXPECT_EQ(GetProcAddress(h, "nosuch"), nullptr);
  EXPECT_EQ(GetProcAddress(h, WORD{1}), nullptr) << "libraries have no ordinals";

  char name[4096];
  int n = GetModuleFileName(h, name, sizeof name);
  ASSERT_GT(n, 0);
  EXPECT_TRUE(std::string(name).ends_with("\\TestMod.so")) << name;
  // A four-byte buffer takes three characters and the terminating NUL, and the count returned is
  // those three.
  EXPECT_EQ(GetModuleFileName(h, name, 4), 3);

  FreeLibrary(h);
  // One FreeLibrary only drops the extra reference, so the library and its symbols are still
  // there.
  EXPECT_NE(GetProcAddress(h, "MvnTestAdd"), nullptr) << "one reference is left";
  FreeLibrary(h);
  EXPECT_EQ(GetProcAddress(h, "MvnTestAdd"), nullptr);
  // After the last reference goes, the handle no longer names a module and the file name lookup
  // returns 0.
  EXPECT_EQ(GetModuleFileName(h, name, sizeof name), 0);
}

int BuiltinLineTo() { return 42; }

// Only `user`, `kernel` and `gdi`, with `.exe` or no extension and in any case, count as built-in;
// other extensions, other names and names with a drive do not.
TEST(Modules, BuiltinModules) {
  struct Case {
    const char* name;
    bool builtin;
  } cases[] = {{"user", true},  {"KERNEL", true},  {"Gdi.Exe", true},
               {"gdi.dll", false}, {"user32", false}, {"c:\\user", false}};
  for (const Case& c : cases) EXPECT_EQ(IsBuiltinModuleName(c.name), c.builtin) << c.name;

  HINSTANCE gdi = LoadLibrary("GDI.EXE");
  ASSERT_GE(gdi, 32);
  EXPECT_EQ(LoadLibrary("gdi"), gdi);
  EXPECT_NE(LoadLibrary("user"), gdi);
  auto fn = reinterpret_cast<FARPROC>(&BuiltinLineTo);
  ASSERT_TRUE(RegisterBuiltinProcs("gdi", {{"LineTo", 19, fn}}));
  // Registration fails for a name that is not a built-in module.
  EXPECT_FALSE(RegisterBuiltinProcs("shell", {{"LineTo", 19, fn}}));
  EXPECT_EQ(GetProcAddress(gdi, "LINETO"), fn);
  // A procedure registered with ordinal 19 is found both by that number and by its name in any
  // case.
  EXPECT_EQ(GetProcAddress(gdi, WORD{19}), fn);
  EXPECT_EQ(GetProcAddress(LoadLibrary("user"), "LineTo"), nullptr);
  FreeLibrary(gdi);
  // FreeLibrary does not unload a built-in module, so its procedures stay reachable.
  EXPECT_EQ(GetProcAddress(gdi, "lineto"), fn) << "built-in modules stay";
}

TEST(Modules, OwnFileName) {
  char name[4096];
  ASSERT_GT(GetModuleFileName(0, name, sizeof name), 0);
  EXPECT_TRUE(std::string(name).ends_with("platform_tests")) << name;
}

}  // namespace
