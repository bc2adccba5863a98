// A FileExport that cannot finish leaves the file it would replace as it
// was, and no temporary file behind.
#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/builtins.h"
#include "core/tests/symbol_fixture.h"
#include "files/file_calls.h"
#include "platform/kernel/dos_path.h"
#include "platform/tests/dos_temp_dir.h"

namespace mvn {
namespace {

constexpr int kDriveC = 2;
constexpr int kFileExportId = 102;
constexpr double kExcel = 4;
constexpr double kNamed = 11;

// While it lives, no file of the process may grow past `bytes`: writes
// beyond fail as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

class ExportAtomicTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    RegisterFileCalls();
    dir_.Write("out.xls", "old contents");
    ConfigureDosDrive(kDriveC, dir_.path());
    SetDosDrive(kDriveC);
    Value* x = Global("x");
    ASSERT_TRUE(MakeRealArray(x, 4000));
  }
  void TearDown() override {
    for (Value* v : scratches_) ReleaseValue(v);
    ResetDosDrives();
    SymbolTest::TearDown();
  }

  Value* Scratch(double n) {
    Value* v = RealScratch(n);
    scratches_.push_back(v);
    return v;
  }
  Value* Text(const char* text) {
    Value* v = NewScratch();
    SetString(*v, text, -1);
    scratches_.push_back(v);
    return v;
  }

  bool ExportX() {
    std::vector<Value*> arguments = {Text("c:\\out.xls"), Scratch(kExcel), Scratch(kNamed), Find("x")};
    BuiltinCall call;
    call.id = kFileExportId;
    call.arguments = arguments.data();
    call.parameters = static_cast<int>(arguments.size());
    return FindBuiltin(kFileExportId, false)(call);
  }

  DosTempDir dir_;
  std::vector<Value*> scratches_;
};

TEST_F(ExportAtomicTest, AFullDiskLeavesTheOldFile) {
  {
    FileSizeLimit limit(1000);
    EXPECT_FALSE(ExportX());
  }
  EXPECT_EQ(TakeErrors(), "FileExport _Excel: Unable to write file.\r\n");
  EXPECT_EQ(dir_.Read("out.xls"), "old contents");
  EXPECT_EQ(dir_.List(), std::set<std::string>{"out.xls"});
  // With room the file is replaced.
  EXPECT_TRUE(ExportX());
  EXPECT_GT(dir_.Read("out.xls").size(), 4000u * 19);
  EXPECT_EQ(dir_.List(), std::set<std::string>{"out.xls"});
}

}  // namespace
}  // namespace mvn
