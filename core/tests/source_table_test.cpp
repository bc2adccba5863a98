// The source table, program lookup and location texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/call_frames.h"
#include "core/find_program.h"
#include "core/program_forms.h"
#include "core/source_mask.h"
#include "core/source_table.h"
#include "runtime/tests/app_file_fixture.h"
#include "runtime/tests/report_fixture.h"

namespace mvn {
namespace {

namespace fs = std::filesystem;

// Program files for the tests: an application file in memory, and disk
// names that are host paths below a scratch directory.
struct Programs {
  std::vector<std::uint8_t> image;
  std::unique_ptr<MemoryByteSource> file;
  ApplicationDirectory directory;
  fs::path disk;
};
Programs* g_programs = nullptr;

ByteSource* AppFile() { return g_programs->file.get(); }
const ApplicationDirectory* Directory() { return &g_programs->directory; }
bool Resolve(std::string_view name, std::string* host, std::string* full, bool* exists) {
  std::string relative(name);
  for (char& c : relative)
    if (c == '\\') c = '/';
  const fs::path path = relative.starts_with('/') ? fs::path(relative) : g_programs->disk / relative;
  *host = path.string();
  *full = path.string();
  *exists = fs::is_regular_file(path);
  return true;
}

class SourceTableTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    ClearSources();
    ApplicationContents contents;
    contents.icon = TestIcon();
    contents.programs = {{"main.mvn", false, Bytes("PRINT 1\r\n")}, {"second.mvn", false, Bytes("x = 2\r\n")}};
    programs.image = *BuildApplicationFile(contents);
    programs.file = std::make_unique<MemoryByteSource>(programs.image);
    programs.directory = *ReadApplicationDirectory(*programs.file, nullptr);
    programs.disk = fs::temp_directory_path() / ("mvn_sources_" + std::to_string(::getpid()));
    fs::create_directories(programs.disk);
    g_programs = &programs;
    SetProgramFiles({AppFile, Directory, Resolve});
  }
  void TearDown() override {
    ClearSources();
    SetProgramFiles({});
    fs::remove_all(programs.disk);
    ReportTest::TearDown();
  }

  static std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
  void WriteDisk(const std::string& name, const std::string& text) {
    std::ofstream(programs.disk / name, std::ios::binary) << text;
  }

  Programs programs;
};

TEST_F(SourceTableTest, CommandTextsAreNamedByTheirKind) {
  const struct {
    int kind;
    const char* name;
  } cases[] = {{-1, "Scheduled Cmd"}, {-2, "Auto-Macro Cmd"}, {-4, "Execute Cmd"}, {-5, "EXECUTE Statement"},
               {-3, "?? unknown ??"}};
  for (const auto& c : cases) {
    const int index = NewSource(c.kind, "PRINT 1");
    EXPECT_EQ(SourceName(index), c.name) << c.kind;
    RetainSource(index, -1);
  }
}

TEST_F(SourceTableTest, EntryLivesWhileReferencedAndIsFoundWithoutRegardToCase) {
  const int index = NewSource(kNamedSource, "C:\\Progs\\Calc.MVN");
  EXPECT_EQ(FindSource("c:\\progs\\calc.mvn"), index);
  RetainSource(index, 1);
  RetainSource(index, -1);
  EXPECT_EQ(FindSource("C:\\PROGS\\CALC.MVN"), index);
  RetainSource(index, -1);
  EXPECT_EQ(FindSource("c:\\progs\\calc.mvn"), 0);
  // The freed entry is reused by the next source.
  EXPECT_EQ(NewSource(-5, "x = 1"), index);
}

TEST_F(SourceTableTest, ScrambledCommandTextIsProtected) {
  const int index = NewSource(-2, "Go", true);
  LockedText locked;
  ASSERT_TRUE(LockSource(index, &locked));
  EXPECT_EQ(locked.flags, kSourceProtected);
  EXPECT_EQ(locked.text, std::string({MaskByte('G'), MaskByte('o')}));
  UnlockSource(index);
}

TEST_F(SourceTableTest, ApplicationFileComesBeforeDiskFiles) {
  WriteDisk("second.mvn", "disk = 1\r\n");
  const int index = FindProgram("C:\\ELSEWHERE\\Second");
  EXPECT_EQ(SourceName(index), "exe:second.mvn");
  LockedText locked;
  ASSERT_TRUE(LockSource(index, &locked));
  EXPECT_EQ(locked.text, "x = 2\r\n");
  UnlockSource(index);
  // A second lookup shares the entry.
  EXPECT_EQ(FindProgram("second.mvn"), index);
  EXPECT_EQ(SourceReferences(index), 2);
}

TEST_F(SourceTableTest, DiskProgramsAreReadAgainAfterAChange) {
  programs.directory.entries.clear();
  const std::string path = (programs.disk / "lib.mvn").string();
  WriteDisk("lib.mvn", "a = 1\r\n");
  const int index = FindProgram(path);
  LockedText locked;
  ASSERT_TRUE(LockSource(index, &locked));
  EXPECT_EQ(locked.text, "a = 1\r\n");
  UnlockSource(index);
  WriteDisk("lib.mvn", "changed = 22\r\n");
  ASSERT_TRUE(LockSource(index, &locked));
  EXPECT_EQ(locked.text, "changed = 22\r\n");
  UnlockSource(index);
}

TEST_F(SourceTableTest, DiskProgramLimitsAndMissingFiles) {
  programs.directory.entries.clear();
  WriteDisk("big.mvn", std::string(32767, 'x'));
  WriteDisk("huge.mvn", std::string(32768, 'x'));
  const struct {
    const char* name;
    bool locks;
    const char* error;
  } cases[] = {{"big.mvn", true, ""},
               {"huge.mvn", false, "too large."},
               {"none.mvn", false, "Unable to access "}};
  for (const auto& c : cases) {
    const int index = FindProgram((programs.disk / c.name).string());
    LockedText locked;
    host.ClearLogText(MemoryReportHost::kErrorLog);
    EXPECT_EQ(LockSource(index, &locked), c.locks) << c.name;
    EXPECT_NE(ErrorLog().find(c.error), std::string::npos) << c.name << ": " << ErrorLog();
    if (c.locks) UnlockSource(index);
  }
}

TEST(DirectoryLookupNameTest, LastComponentInLowerCaseWithExtension) {
  const struct {
    const char* name;
    const char* stored;
  } cases[] = {{"Second", "second.mvn"},
               {"C:\\APPS\\Calc", "calc.mvn"},
               {"a:REPORT.TXT", "report.txt"},
               {"LongProgramName", "longprogramn.mvn"}};
  for (const auto& c : cases) EXPECT_EQ(DirectoryLookupName(c.name), c.stored) << c.name;
}

TEST(LocationTextTest, CountsLineEndsBeforeTheCurrentLine) {
  ClearSources();
  const std::string text = "a\r\nb\nc\rd\r\ne";
  const int index = NewSource(-4, text);
  CallFrame frame;
  frame.source = index;
  frame.cursor.text = text;
  const struct {
    std::size_t line_start;
    int line;
  } cases[] = {{0, 1}, {3, 2}, {5, 3}, {7, 4}, {10, 5}};
  for (const auto& c : cases) {
    frame.cursor.line_start = c.line_start;
    EXPECT_EQ(FrameLineNumber(frame), c.line) << c.line_start;
  }
  frame.cursor.line_start = 10;
  EXPECT_EQ(LocationText(frame), "line 5 in \"Execute Cmd\"");

  // Protected text counts its masked line ends.
  std::string masked = text;
  for (char& c : masked) c = MaskByte(c);
  frame.cursor.text = masked;
  frame.flags = kSourceProtected;
  EXPECT_EQ(FrameLineNumber(frame), 5);
  ClearSources();
}

}  // namespace
}  // namespace mvn
