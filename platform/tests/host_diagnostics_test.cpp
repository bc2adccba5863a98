// The private runtime directory given to a process that has none.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/host/host_diagnostics.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

// Sets or unsets XDG_RUNTIME_DIR for one test and restores it afterwards.
class RuntimeDirVariable {
 public:
  // Saves any current value before changing it. A null value unsets the variable rather than
  // setting it to an empty string.
  explicit RuntimeDirVariable(const char* value) {
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
    if (value != nullptr) {
      setenv("XDG_RUNTIME_DIR", value, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  // Restores the saved value, or unsets the variable when there was none, so each case starts from
  // its own setting.
  ~RuntimeDirVariable() {
    if (saved_) {
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  std::optional<std::string> saved_;
};

// Uses lstat so a symbolic link is judged as itself, not its target. Keeps only the permission
// bits and gives 0 when the path is missing.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// True only for a real directory; a symbolic link to one is false because lstat does not follow
// it.
bool IsRealDirectory(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

TEST(HostDiagnosticsTest, RuntimeDirectoryWhenTheVariableIsMissing) {
  struct Case {
    const char* name;
    const char* variable;                          // XDG_RUNTIME_DIR before the call
    std::function<void(const DosTempDir&)> setup;  // what the base holds already
    bool expect_own_name;                          // base/mvn-runtime-UID is used
  };
  // The name expected under the base for this user, built from the real user id.
  const std::string own = "mvn-runtime-" + std::to_string(getuid());
  const Case cases[] = {
      {"unset: created", nullptr, [](const DosTempDir&) {}, true},
      {"empty: created", "", [](const DosTempDir&) {}, true},
      {"left by an earlier run with a loose mode: reused, mode tightened", nullptr,
       [&](const DosTempDir& base) {
         std::filesystem::create_directory(base / own);
         // Leaves the directory with a wider mode; the checks below expect it tightened to 0700.
         chmod((base / own).c_str(), 0755);
       },
       true},
      {"a symbolic link squats the name: not followed", nullptr,
       [&](const DosTempDir& base) {
         std::filesystem::create_directory(base / "elsewhere");
         // A link to another directory takes the name. The expected result is a different
         // directory that still starts with the mvn-runtime- prefix.
         std::filesystem::create_directory_symlink(base / "elsewhere", base / own);
       },
       false},
      {"a file squats the name", nullptr, [&](const DosTempDir& base) { base.Write(own, "x"); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh base for each case, so one case's leftovers cannot reach the next.
    DosTempDir base;
    c.setup(base);
    RuntimeDirVariable variable(c.variable);
    std::string dir = EnsureRuntimeDirectory(base.path());
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir == base / own, c.expect_own_name) << dir;
    // rfind starting at position 0 returns 0 only when the path begins with the prefix.
    EXPECT_EQ(dir.rfind(base.path() + "/mvn-runtime-", 0), 0u) << dir;
    EXPECT_TRUE(IsRealDirectory(dir));
    EXPECT_EQ(ModeOf(dir), 0700u);
    ASSERT_NE(std::getenv("XDG_RUNTIME_DIR"), nullptr);
    // The returned directory is also exported as XDG_RUNTIME_DIR.
    EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), dir);
  }
}

TEST(HostDiagnosticsTest, AGivenRuntimeDirectoryIsLeftAlone) {
  DosTempDir base;
  RuntimeDirVariable variable("/some/where");
  EXPECT_EQ(EnsureRuntimeDirectory(base.path()), "/some/where");
  EXPECT_EQ(std::string(std::getenv("XDG_RUNTIME_DIR")), "/some/where");
  // A non-empty variable is returned as is, and nothing is created in the base.
  EXPECT_TRUE(std::filesystem::is_empty(base.path()));
}

TEST(HostDiagnosticsTest, NoDirectoryWhenTheBaseIsUnusable) {
  RuntimeDirVariable variable(nullptr);
  // An unusable base gives an empty string and leaves the variable unset.
  EXPECT_EQ(EnsureRuntimeDirectory("/nonexistent/base"), "");
  EXPECT_EQ(std::getenv("XDG_RUNTIME_DIR"), nullptr);
}

}  // namespace
