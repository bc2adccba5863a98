/*
 * Tests the DOS-style file calls over a temporary directory mounted as drive C:, OpenFile in its
 * parse, exist, create, reopen and delete styles, the _l handle calls, directory, rename and
 * delete calls, free disk space, and the packing of DOS dates and times. Each fixture test starts
 * from one ten-byte file, Data/Sales.TXT, and the drive mapping is reset afterwards so no test
 * sees another's drives. Results are checked as DOS error codes or HFILE_ERROR, and files are read
 * back through the temporary directory to check the case new names get on the host.
 */
#include "platform/kernel/dos_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "platform/kernel/dos_directory.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/file_time.h"
#include "platform/tests/dos_temp_dir.h"

namespace {

class DosFileTest : public ::testing::Test {
 protected:
  // The ten bytes "0123456789" are what the seek and read offsets below rely on; drive 2 is C:, as
  // drive numbers count from A: as 0.
  void SetUp() override {
    dir_.Write("Data/Sales.TXT", "0123456789");
    ConfigureDosDrive(2, dir_.path());
    SetDosDrive(2);
  }
  void TearDown() override { ResetDosDrives(); }

  DosTempDir dir_;
};

TEST_F(DosFileTest, OpenFileStyles) {
  OFSTRUCT of;
  // Parsing only maps the name.
  EXPECT_EQ(OpenFile("c:\\data\\..\\DATA\\sales.txt", &of, OF_PARSE), 0);
  EXPECT_STREQ(of.szPathName, "C:\\Data\\Sales.TXT");
  // A name that does not exist yet comes back in lower case.
  EXPECT_EQ(OpenFile("c:\\data\\new.txt", &of, OF_PARSE), 0);
  EXPECT_STREQ(of.szPathName, "C:\\Data\\new.txt");
  EXPECT_EQ(OpenFile("c:\\data\\a*.txt", &of, OF_PARSE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, kDosInvalidName);

  EXPECT_EQ(OpenFile("C:\\DATA\\SALES.TXT", &of, OF_EXIST), 0);
  EXPECT_EQ(OpenFile("C:\\DATA\\none.TXT", &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, kDosFileNotFound);
  // A missing directory gives kDosPathNotFound rather than kDosFileNotFound.
  EXPECT_EQ(OpenFile("C:\\nodir\\none.TXT", &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, kDosPathNotFound);
  EXPECT_EQ(OpenFile("C:\\DATA", &of, OF_READ), HFILE_ERROR) << "a directory is no file";

  // Creating gives a lower-case name and truncates an existing file.
  HFILE f = OpenFile("C:\\Data\\Out.TXT", &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "hello", 5), 5u);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(dir_.Read("Data/out.txt"), "hello");
  // Creating a name that exists, in any case, truncates that file to zero bytes.
  f = OpenFile("c:\\data\\OUT.txt", &of, OF_CREATE);
  ASSERT_NE(f, HFILE_ERROR);
  _lclose(f);
  EXPECT_EQ(dir_.Read("Data/out.txt"), "");

  // Reopening uses the stored full name.
  f = OpenFile(nullptr, &of, OF_REOPEN | OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  _lclose(f);

  EXPECT_EQ(OpenFile("c:\\data\\out.txt", &of, OF_DELETE), 0);
  EXPECT_EQ(dir_.List("Data"), std::set<std::string>{"Sales.TXT"});
  // The second delete fails since the file is gone.
  EXPECT_EQ(OpenFile("c:\\data\\out.txt", &of, OF_DELETE), HFILE_ERROR);
}

TEST_F(DosFileTest, ReadWriteSeekAndClose) {
  HFILE f = _lopen("c:\\data\\sales.txt", OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  char buffer[16] = {};
  // Seeks return the new position: 4 from the start, 10 - 2 = 8 from the end, and 0 from the
  // current position leaves 10.
  EXPECT_EQ(_llseek(f, 4, 0), 4);
  EXPECT_EQ(_lread(f, buffer, 3), 3u);
  EXPECT_STREQ(buffer, "456");
  EXPECT_EQ(_llseek(f, -2, 2), 8);
  EXPECT_EQ(_lread(f, buffer, 10), 2u) << "a short read at the end";
  EXPECT_EQ(_llseek(f, 0, 1), 10);
  // A move to before the start, 10 - 20, is refused, as is origin 3.
  EXPECT_EQ(_llseek(f, -20, 1), HFILE_ERROR);
  EXPECT_EQ(_llseek(f, 0, 3), HFILE_ERROR);
  // Writing at position 10 appends, so the file grows to twelve bytes.
  EXPECT_EQ(_lwrite(f, "AB", 2), 2u);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(dir_.Read("Data/Sales.TXT"), "0123456789AB");

  EXPECT_EQ(_lclose(f), HFILE_ERROR) << "closed twice";
  // _lread reports failure as HFILE_ERROR converted to UINT.
  EXPECT_EQ(_lread(f, buffer, 1), static_cast<UINT>(HFILE_ERROR));
  EXPECT_EQ(_lclose(0), HFILE_ERROR) << "descriptors not opened here are refused";

  EXPECT_EQ(_lopen("c:\\data\\missing", OF_READ), HFILE_ERROR);
  EXPECT_EQ(DosLastError(), kDosFileNotFound);
  // Attribute 1 leaves the host file without write permission bits, yet the handle that created it
  // can still write; the name is stored in lower case.
  f = _lcreat("c:\\data\\ReadOnly.dat", 1);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "x", 1), 1u) << "the creating handle may write";
  _lclose(f);
  struct stat st;
  ASSERT_EQ(stat((dir_ / "Data/readonly.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0222, 0u);
}

TEST_F(DosFileTest, DirectoriesRenameDeleteAndDiskFree) {
  EXPECT_EQ(DosMakeDir("C:\\Data\\NewDir"), 0u);
  // Names compare without case, so the directory just made counts as existing.
  EXPECT_EQ(DosMakeDir("C:\\DATA\\newdir"), kDosAccessDenied) << "exists already";
  EXPECT_EQ(DosMakeDir("C:\\nodir\\sub"), kDosPathNotFound);
  EXPECT_EQ(dir_.List("Data"), (std::set<std::string>{"Sales.TXT", "newdir"}));
  // Rename moves the file into another directory and stores the new name in lower case.
  EXPECT_EQ(DosRename("c:\\data\\sales.txt", "C:\\DATA\\NEWDIR\\Moved.Txt"), 0u);
  EXPECT_EQ(dir_.Read("Data/newdir/moved.txt"), "0123456789");
  dir_.Write("Data/other", "");
  EXPECT_EQ(DosRename("c:\\data\\other", "c:\\data\\newdir\\moved.txt"), kDosAccessDenied);
  EXPECT_EQ(DosRename("c:\\data\\missing", "c:\\data\\x"), kDosFileNotFound);
  ASSERT_EQ(SetDosCurrentDir("C:\\data\\newdir"), 0u);
  EXPECT_EQ(DosRemoveDir("c:\\data\\newdir"), kDosAccessDenied) << "the current directory";
  ASSERT_EQ(SetDosCurrentDir("C:\\"), 0u);
  EXPECT_NE(DosRemoveDir("c:\\data\\newdir"), 0u) << "not empty";
  // A relative name resolves against the current directory, here C:\.
  EXPECT_EQ(DosDelete("moved.txt"), kDosFileNotFound) << "relative to C:\\";
  EXPECT_EQ(DosDelete("data\\newdir\\MOVED.TXT"), 0u);
  // DosDelete refuses a directory.
  EXPECT_EQ(DosDelete("c:\\data\\newdir"), kDosAccessDenied);
  EXPECT_EQ(DosRemoveDir("c:\\data\\newdir"), 0u);

  std::uint64_t freeBytes = 0;
  std::uint64_t total = 0;
  ASSERT_EQ(DosGetDiskFree(2, &freeBytes, &total), 0u);
  EXPECT_GT(total, 0u);
  EXPECT_LE(freeBytes, total);
  // Drive 16 is Q:, which is not configured.
  EXPECT_EQ(DosGetDiskFree(16, &freeBytes, &total), kDosInvalidDrive);
}

// Dates pack as (year - 1980) << 9 | month << 5 | day and times as hour << 11 | minute << 5 |
// second / 2, so 1994-06-15 13:45:30 gives fields 14, 6, 15 and 13, 45, 15, and 1980-01-01 gives 1
// << 5 | 1 = 0x0021; odd seconds cannot be held, which is why every case uses even ones.
TEST(DosFileTime, PackingRoundTrips) {
  struct Case {
    DosDateTime t;
    WORD date;
    WORD time;
  } cases[] = {
      {{1980, 1, 1, 0, 0, 0}, 0x0021, 0x0000},
      {{1994, 6, 15, 13, 45, 30}, static_cast<WORD>((14 << 9) | (6 << 5) | 15),
       static_cast<WORD>((13 << 11) | (45 << 5) | 15)},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9F, 0xBF7D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DosPackDate(c.t), c.date) << c.t.year;
    EXPECT_EQ(DosPackTime(c.t), c.time) << c.t.year;
    DosDateTime back = DosUnpack(c.date, c.time);
    EXPECT_EQ(DosPackDate(back), c.date);
    EXPECT_EQ(DosPackTime(back), c.time);
    EXPECT_EQ(back.year, c.t.year);
    EXPECT_EQ(back.second, c.t.second);
  }
  WORD date = 1;
  WORD time = 1;
  DosPackHostTime(0, &date, &time);  // 1970 cannot be held
  // Host time 0 lies before 1980, so date and time come out as the earliest value, 1980-01-01
  // 00:00:00.
  EXPECT_EQ(date, 0x0021);
  EXPECT_EQ(time, 0);
}

TEST_F(DosFileTest, FileTimeGetAndSet) {
  HFILE f = _lopen("c:\\data\\sales.txt", OF_READWRITE);
  ASSERT_NE(f, HFILE_ERROR);
  WORD date = DosPackDate({1999, 12, 31, 0, 0, 0});
  WORD time = DosPackTime({1999, 12, 31, 23, 58, 46});
  ASSERT_EQ(DosSetFileTime(f, date, time), 0u);
  WORD gotDate = 0;
  WORD gotTime = 0;
  ASSERT_EQ(DosGetFileTime(f, &gotDate, &gotTime), 0u);
  EXPECT_EQ(gotDate, date);
  EXPECT_EQ(gotTime, time);
  _lclose(f);
  // Once closed, the handle is refused with kDosAccessDenied.
  EXPECT_EQ(DosGetFileTime(f, &gotDate, &gotTime), kDosAccessDenied);
}

}  // namespace
