/*
 * Tests that ExpandPathSpec turns a spec of the form "letter:rest" into a path. 0 is the
 * destination, L or l is the library directory or, when that is empty, the destination, and digits
 * name [disks] entries relative to the source. It also tests that IsInstalledSpec and IsSourceSpec
 * refuse specs that would leave their roots.
 */
#include "install/path_spec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathSpec, Expands) {
  const ScriptImage script = CompactScript(
      "[disks]\n"
      "1=.\\disk1,First disk\n"
      "2=,Second disk\n"
      "3=/media/cdrom,CD\n"
      "4=.\\.\\SUB\\,Nested\n");
  struct Case {
    const char* name;
    const char* source;
    const char* library;
    const char* spec;
    const char* expanded;
  };
  // Parts are joined with '\\'. A relative disk path is not appended when the source already ends
  // in it, regardless of case ("/src/DISK1"), and an absolute one replaces the source.
  const Case cases[] = {
      {"destination", "/src", "", "0:BIN", "C:\\APP\\BIN"},
      {"destination alone", "/src", "", "0:", "C:\\APP"},
      {"library falls back to the destination", "/src", "", "L:X.DLL", "C:\\APP\\X.DLL"},
      {"library", "/src", "C:\\WIN\\LIB\\", "l:X.DLL", "C:\\WIN\\LIB\\X.DLL"},
      {"relative disk appended", "/src", "", "1:*.MVA", "/src\\disk1\\*.MVA"},
      {"relative disk already held", "/src/DISK1", "", "1:A.TXT", "/src/DISK1\\A.TXT"},
      {"empty disk path is the source", "/src/", "", "2:A.TXT", "/src/A.TXT"},
      {"absolute disk path", "/src", "", "3:A.TXT", "/media/cdrom\\A.TXT"},
      {"leading ./ pairs dropped", "/src", "", "4:A", "/src\\SUB\\A"},
      {"unknown letter left alone", "/src", "", "9:A.TXT", "9:A.TXT"},
      {"no drive character", "/src", "", "A.TXT", "A.TXT"},
  };
  for (const Case& c : cases) {
    // Only the source and library vary between cases; the destination is always "C:\\APP".
    const InstallPaths paths{c.source, "C:\\APP", c.library};
    EXPECT_EQ(ExpandPathSpec(script, paths, c.spec), c.expanded) << c.name;
  }
}

TEST(PathSpec, RefusesEscapes) {
  struct Case {
    const char* spec;
    bool installed;
    bool source;
  };
  // Installed specs must start with 0: or L: and may hold no ".." component and no leading root.
  // Source specs also accept disk letters and plain paths, but not "..", roots after a drive, or
  // "C:\\".
  const Case cases[] = {
      {"0:BIN", true, true},
      {"0:", true, true},
      {"L:SUB\\X.DLL", true, true},
      {"0:..\\X", false, false},
      {"0:BIN/../../X", false, false},
      {"0:\\ETC", false, false},
      {"0:/etc", false, false},
      {"1:*.*", false, true},
      {"1:..\\*.*", false, false},
      {"/etc/passwd", false, true},
      {"..\\X", false, false},
      {"C:\\X", false, false},
      {"0:..foo", true, true},  // a name that merely starts with two dots
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsInstalledSpec(c.spec), c.installed) << c.spec;
    EXPECT_EQ(IsSourceSpec(c.spec), c.source) << c.spec;
  }
}

}  // namespace
