// A FileExport that cannot finish leaves the file it would replace as it
// was, and no temporary file behind; a FileImport that cannot read its file
// leaves the variables as they were.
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
constexpr int kFileImportId = 103;
constexpr double kMorvane = 1;
constexpr double kText = 3;
constexpr double kExcel = 4;
constexpr double kNamed = 11;

// While it lives, no file of the process may grow past `bytes`: writes
// beyond fail as on a full disk.
class FileSizeLimit {
 public:
  // Saves the current limit, then lowers only the soft limit; the hard limit stays, so the
  // destructor can raise it back.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    // Left at its default, SIGXFSZ ends the process on the first write past the limit; ignored,
    // that write fails with an error the export has to report.
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    // The limit is raised before the old handler returns, so no write can reach the low limit with
    // SIGXFSZ no longer ignored.
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  sighandler_t old_handler_;
};

class TransferFailureTest : public SymbolTest {
 protected:
  void SetUp() override {
    SymbolTest::SetUp();
    RegisterFileCalls();
    // out.xls starts with known contents that a failed export must leave untouched.
    dir_.Write("out.xls", "old contents");
    ConfigureDosDrive(kDriveC, dir_.path());
    SetDosDrive(kDriveC);
    Value* x = Global("x");
    // x holds 4000 reals; its export needs far more than the 1000 bytes the limit allows.
    ASSERT_TRUE(MakeRealArray(x, 4000));
  }
  void TearDown() override {
    // The values made by Scratch and Text are kept until here, after every builtin call that reads
    // them.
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

  // `arguments` is taken by value, so the vector outlives the call that points into it through
  // call.arguments.
  static bool Call(int id, std::vector<Value*> arguments) {
    BuiltinCall call;
    call.id = id;
    call.arguments = arguments.data();
    call.parameters = static_cast<int>(arguments.size());
    return FindBuiltin(id, false)(call);
  }
  bool ExportX() { return Call(kFileExportId, {Text("c:\\out.xls"), Scratch(kExcel), Scratch(kNamed), Find("x")}); }
  bool Import(const char* name, double type) {
    return Call(kFileImportId, {Text(name), Scratch(type), Scratch(kNamed)});
  }

  DosTempDir dir_;
  std::vector<Value*> scratches_;
};

TEST_F(TransferFailureTest, AFullDiskLeavesTheOldFile) {
  {
    // The limit holds only inside this block, so the checks below and the second export run
    // without it.
    FileSizeLimit limit(1000);
    EXPECT_FALSE(ExportX());
  }
  EXPECT_EQ(TakeErrors(), "FileExport _Excel: Unable to write file.\r\n");
  EXPECT_EQ(dir_.Read("out.xls"), "old contents");
  // Only the original file remains, with no partial temporary file beside it.
  EXPECT_EQ(dir_.List(), std::set<std::string>{"out.xls"});
  // With room the file is replaced.
  EXPECT_TRUE(ExportX());
  // With room, the second export replaces the 12-byte old contents with the whole array.
  EXPECT_GT(dir_.Read("out.xls").size(), 4000u * 19);
  EXPECT_EQ(dir_.List(), std::set<std::string>{"out.xls"});
}

}  // namespace
}  // namespace mvn

namespace mvn {
namespace {

TEST_F(TransferFailureTest, AnImportThatFailsLeavesTheVariables) {
  SetReal(Global("a"), 5);
  SetReal(Global("b"), 6);
  // The quoted field in row 1, column 2 never closes, so the reader reaches the end of the data
  // inside the quotes.
  dir_.Write("quote.txt", "a\tb\r\n1\t\"open\r\n");
  // The name 2b fails as a variable specification at column 2.
  dir_.Write("names.txt", "a\t2b\r\n1\t2\r\n");
  dir_.Write("header.txt", "a\tb\r\n");
  const struct {
    const char* file;
    double type;
    const char* errors;
  } cases[] = {
      {"c:\\quote.txt", kText, "FileImport _Text: Field missing double-quote.\r\nError detected at element 1 in column 2.\r\n"},
      {"c:\\names.txt", kText, "Invalid variable specification.\r\nError detected at column 2.\r\n"},
      {"c:\\header.txt", kText, "FileImport _Text: Unable to find data values in the file.\r\n"},
      {"c:\\quote.txt", kMorvane, "FileImport _Morvane: File is inconsistent with requested type.\r\n"},
      {"c:\\missing.txt", kText, "Unable to read \"c:\\missing.txt\".\r\n"},
  };
  // After each failure the globals must still be the scalars 5 and 6: a failing import assigns
  // nothing, not even the columns it read before failing.
  for (const auto& c : cases) {
    EXPECT_FALSE(Import(c.file, c.type)) << c.file;
    EXPECT_EQ(TakeErrors(), c.errors) << c.file;
    EXPECT_EQ(Find("a")->real, 5) << c.file;
    EXPECT_EQ(Find("b")->real, 6) << c.file;
    EXPECT_FALSE(Find("a")->IsArray()) << c.file;
  }
  // A file that reads changes them.
  dir_.Write("good.txt", "a\tb\r\n1\t2\r\n");
  // With a readable file, the same call turns a into an array.
  EXPECT_TRUE(Import("c:\\good.txt", kText));
  EXPECT_TRUE(Find("a")->IsArray());
}

}  // namespace
}  // namespace mvn
