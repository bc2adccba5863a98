// Runs the real mvnpack binary: its output byte for byte, its listing, and
// its refusals of bad input.
#include "cli/tests/bitmap_builder.h"
#include "core/program_forms.h"
#include "runtime/application_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace mvn::test {
namespace {

namespace fs = std::filesystem;

// What one run of mvnpack left behind: its exit status (-1 when it did not exit normally) and all
// it wrote to stdout and stderr.
struct Result {
  int exit_code = -1;
  std::string out, err;
};

// The whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

void WriteFile(const fs::path& path, const Bytes& bytes) {
  WriteFile(path, std::string(bytes.begin(), bytes.end()));
}

// A scratch directory per test; mvnpack runs inside it.
class MvnpackTest : public ::testing::Test {
 protected:
  // The name joins the process id and the test name, so different tests and concurrent runs never
  // share a directory. Anything left from an earlier run is removed first.
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() /
           ("mvnpack_" + std::to_string(::getpid()) + "_" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the binary in a child process whose working directory is the scratch directory, so
  // relative paths in args resolve there. Output goes to hidden files, which are read back and
  // deleted so that Listing no longer sees them.
  Result Run(const std::vector<std::string>& args) {
    const fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
    const pid_t child = ::fork();
    if (child == 0) {
      // 127 reports a child that could not change directory or exec; the parent sees it as an
      // ordinary exit code.
      if (::chdir(dir_.c_str()) != 0) ::_exit(127);
      ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      // argv[0] is the binary's path, then the args, then the null entry that execv needs.
      std::vector<char*> argv{const_cast<char*>(MVNPACK_PATH)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(MVNPACK_PATH, argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(out), ReadText(err)};
    fs::remove(out);
    fs::remove(err);
    return result;
  }

  // Every file name in the scratch directory, sorted.
  std::vector<std::string> Listing() {
    // Directories are listed as well as files, so a leftover empty directory would show too.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      names.push_back(fs::relative(entry.path(), dir_).string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

// A 4-bit BMP whose colour table and pixels are the given test bytes.
Bytes FourBitBmp(const Bytes& colour_table, const Bytes& pixels) {
  return Bmp(InfoHeader(32, 32, 4), colour_table, pixels);
}

// Packs two programs with every option set and compares the file with a layout built by hand. The
// icon is at 4576, the header at 5328 and a 32-byte entry per program at 5472, and the sources
// follow from 5536 = 5472 + 2 * 32. Bytes not set below must be zero.
TEST_F(MvnpackTest, OutputMatchesTheLayoutByteForByte) {
  Bytes colour_table = Counting(64, 251);
  for (std::size_t i = 3; i < colour_table.size(); i += 4) colour_table[i] = 0;  // reserved
  const Bytes pixels = Counting(512, 13);
  WriteFile(dir_ / "icon.bmp", FourBitBmp(colour_table, pixels));
  WriteFile(dir_ / "Main.MVN", "PRINT 1\nRUN \"report\"\n");  // line feeds become CR LF
  WriteFile(dir_ / "report.mvn", "PRINT 2\r\n");
  const Result r = Run({"--title", "Sales Demo", "--font=Courier-10", "--options", "0x0b", "--start",
                        "report", "--resident", "MAIN.mvn", "--icon", "icon.bmp", "-o", "out.mva",
                        "Main.MVN", "report.mvn"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.err, "");

  const std::string main_source = "PRINT 1\r\nRUN \"report\"\r\n";
  const std::string report_source = "PRINT 2\r\n";
  // The fixed part is 5472 bytes plus 32 per program, and the sources are appended after it.
  Bytes expected(5472 + 2 * 32, 0);
  auto put = [&expected](std::size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
  };
  auto put_text = [&expected](std::size_t at, const std::string& text) {
    std::copy(text.begin(), text.end(), expected.begin() + static_cast<std::ptrdiff_t>(at));
  };
  // Icon: bitmap information header, 16-entry colour table, image, empty mask.
  put(4576, {40, 0, 0, 0, 32, 0, 0, 0, 64, 0, 0, 0, 1, 0, 4, 0});
  put(4576 + 20, {0x80, 0x02, 0, 0});  // image and mask size, 640
  // The colour table follows the 40-byte header (4576 + 40 = 4616), and the 512 pixel bytes follow
  // its 64 (4680). The 128 mask bytes after them stay zero, so no pixel is transparent.
  std::copy(colour_table.begin(), colour_table.end(), expected.begin() + 4616);
  std::copy(pixels.begin(), pixels.end(), expected.begin() + 4680);
  // Header.
  put(5328, {'M', 'V'});
  put(5328 + 10, {1, 0});  // start: report.mvn, second in name order
  // 0x0b is stored as given; the listing below names its three bits.
  put(5328 + 16, {0x0b});
  put_text(5328 + 20, "Courier-10");
  put_text(5328 + 64, "Sales Demo");
  put(5328 + 130, {2, 0});
  // Directory: main.mvn at 5536, then report.mvn.
  put_text(5472, "main.mvn");
  // Set for main.mvn, which --resident named as MAIN.mvn, so the match ignores case.
  put(5472 + 14, {1});
  // Offsets are little endian: 0x15a0 is 5536. report.mvn starts right after main's 23 bytes, at
  // 5559, and 0xa0 + 23 = 183 needs no carry into the next byte.
  put(5472 + 16, {0xa0, 0x15, 0, 0});
  // Sizes are those of the stored text, after line feeds became CR LF: main's 21 bytes grow to 23.
  put(5472 + 20, {static_cast<std::uint8_t>(main_source.size()), 0, 0, 0});
  put_text(5504, "report.mvn");
  put(5504 + 16, {static_cast<std::uint8_t>(0xa0 + main_source.size()), 0x15, 0, 0});
  put(5504 + 20, {static_cast<std::uint8_t>(report_source.size()), 0, 0, 0});
  expected.insert(expected.end(), main_source.begin(), main_source.end());
  expected.insert(expected.end(), report_source.begin(), report_source.end());

  const std::string actual = ReadText(dir_ / "out.mva");
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    ASSERT_EQ(static_cast<std::uint8_t>(actual[i]), expected[i]) << "at offset " << i;
  // The finished output must carry owner write permission.
  EXPECT_EQ(fs::status(dir_ / "out.mva").permissions() & fs::perms::owner_write, fs::perms::owner_write);

  // --list reads the same file back, and its offsets and sizes match the layout above.
  const Result list = Run({"--list", "out.mva"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  EXPECT_EQ(list.out,
            "out.mva\n"
            "  title:    \"Sales Demo\"\n"
            "  font:     \"Courier-10\"\n"
            "  options:  0x0b (Ctrl+C in dialogs, shown, maximized)\n"
            "  icon:     32 x 32, 4 bits per pixel\n"
            "  start:    report.mvn (index 1)\n"
            "  programs: 2\n"
            "\n"
            "  name          resident      offset        size  form\n"
            "  main.mvn      yes             5536          23  plain\n"
            "  report.mvn    no              5559           9  plain\n");
}

// --tokenize and --protect match names without extension or in another case. The expected
// tokenized and protected forms are made again through the same library calls and compared with
// what the file holds.
TEST_F(MvnpackTest, ProgramsAreStoredInTheirProtectedForms) {
  const std::string main_text = "x = 5\r\nPRINT x\r\n";
  const std::string report_text = "PRINT \"report\"\r\n";
  WriteFile(dir_ / "main.mvn", "x = 5\nPRINT x\n");  // line ends are made CR LF first
  WriteFile(dir_ / "report.mvn", report_text);
  WriteFile(dir_ / "plain.mvn", "PRINT 3\r\n");
  const Result r = Run({"--tokenize", "main", "--protect", "REPORT.MVN", "-o", "app.mva", "main.mvn",
                        "report.mvn", "plain.mvn"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // main.mvn as it must be stored: its CR LF text tokenized, then scrambled.
  TokenizeResult tokenized = Tokenize(main_text, 0);
  ASSERT_EQ(tokenized.status, 0);
  ScrambleBlock(tokenized.block);
  std::vector<char> protected_text(report_text.begin(), report_text.end());
  ScrambleBlock(protected_text);
  const std::vector<std::vector<char>> expected = {tokenized.block, {'P', 'R', 'I', 'N', 'T', ' ', '3', '\r', '\n'},
                                                   protected_text};  // in name order
  FileByteSource file;
  ASSERT_TRUE(file.open((dir_ / "app.mva").string()));
  // Entries come back in name order: main, plain, report.
  const std::optional<ApplicationDirectory> directory = ReadApplicationDirectory(file, nullptr);
  ASSERT_TRUE(directory);
  ASSERT_EQ(directory->entries.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    std::vector<std::uint8_t> source;
    ASSERT_TRUE(ReadProgramSource(file, directory->entries[i], source));
    EXPECT_EQ(std::vector<char>(source.begin(), source.end()), expected[i]) << directory->entries[i].name;
  }

  const Result list = Run({"--list", "app.mva"});
  ASSERT_EQ(list.exit_code, 0) << list.err;
  const std::string table = list.out.substr(list.out.find("  name "));
  // Offsets start at 5472 + 3 * 32 = 5568. main's 19 tokenized bytes put plain at 5587, and
  // plain's 9 put report at 5596.
  EXPECT_NE(table.find("main.mvn      no              5568          19  tokenized\n"), std::string::npos) << table;
  EXPECT_NE(table.find("plain.mvn     no              5587           9  plain\n"), std::string::npos) << table;
  EXPECT_NE(table.find("report.mvn    no              5596          16  protected\n"), std::string::npos) << table;

  // A file whose directory is scrambled lists the same.
  std::string image = ReadText(dir_ / "app.mva");
  // Scrambling the three 32-byte entries in place makes a file whose program table must list the
  // same.
  std::span<std::uint8_t> table_bytes(reinterpret_cast<std::uint8_t*>(image.data()) + 5472, 3 * 32);
  ScrambleBlock(table_bytes);
  WriteFile(dir_ / "scr.mva", image);
  const Result scrambled = Run({"--list", "scr.mva"});
  ASSERT_EQ(scrambled.exit_code, 0) << scrambled.err;
  EXPECT_EQ(scrambled.out.substr(scrambled.out.find("  name ")), table);
}

// With no options, the title is empty, the font is Helv-8, the options are 0x03 and the icon is
// the built-in one. The start is the first program given, zeta.mvn, shown as index 1 because it
// sorts after alpha.mvn.
TEST_F(MvnpackTest, DefaultsGiveTheBuiltInIconAndTheFirstProgram) {
  WriteFile(dir_ / "zeta.mvn", "PRINT 1\r\n");
  WriteFile(dir_ / "alpha.mvn", "PRINT 2\r\n");
  ASSERT_EQ(Run({"-o", "app.mva", "zeta.mvn", "alpha.mvn"}).exit_code, 0);
  const Result list = Run({"--list", "app.mva"});
  EXPECT_NE(list.out.find("  title:    \"\"\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("  font:     \"Helv-8\"\n"), std::string::npos);
  EXPECT_NE(list.out.find("  options:  0x03 (Ctrl+C in dialogs, shown)\n"), std::string::npos);
  EXPECT_NE(list.out.find("  icon:     32 x 32, 4 bits per pixel\n"), std::string::npos);
  EXPECT_NE(list.out.find("  start:    zeta.mvn (index 1)\n"), std::string::npos);
}

TEST_F(MvnpackTest, ListRefusesFilesThatAreNoApplication) {
  // 6000 zero bytes are long enough but lack the MV mark, and the message must name the mark it
  // expected.
  WriteFile(dir_ / "short.mva", std::string(6000, '\0'));
  const Result r = Run({"--list", "short.mva"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("Invalid file format."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"MV\""), std::string::npos) << r.err;
  EXPECT_EQ(Run({"--list", "missing.mva"}).exit_code, 1);
}

// Each case must fail with its exit code (2 for usage, 1 for bad input) and a message beginning
// "mvnpack: ". It must also leave the directory as it was, so no output or temporary file survives
// the failure.
TEST_F(MvnpackTest, BadInputIsRefusedWithoutOutput) {
  struct Case {
    const char* label;
    std::vector<std::string> args;
    int exit_code;
    const char* message;
  };
  // One byte over the 32767 named in the expected message.
  const std::string long_source(32768, 'x');
  const Case cases[] = {
      {"missing source", {"-o", "out.mva", "main.mvn", "gone.mvn"}, 1, "cannot read gone.mvn"},
      {"directory as source", {"-o", "out.mva", "main.mvn", "sub"}, 1, "not a regular file"},
      {"name too long", {"-o", "out.mva", "verylongname.mvn"}, 1, "\"verylongname.mvn\" is not a valid program name"},
      {"space in name", {"-o", "out.mva", "my prog.mvn"}, 1, "is not a valid program name"},
      {"extension too long", {"-o", "out.mva", "main.mvnx"}, 1, "is not a valid program name"},
      {"same name twice", {"-o", "out.mva", "main.mvn", "sub/MAIN.MVN"}, 1, "\"main.mvn\" is given twice"},
      {"title too long", {"--title", std::string(32, 't'), "-o", "out.mva", "main.mvn"}, 1, "title is longer than 31"},
      {"font too long", {"--font", std::string(42, 'f'), "-o", "out.mva", "main.mvn"}, 1, "font specification is longer than 41"},
      {"source too large", {"-o", "out.mva", "big.mvn"}, 1, "at most 32767"},
      {"too large with CR LF", {"-o", "out.mva", "lf.mvn"}, 1, "32768 bytes"},
      {"byte order mark", {"-o", "out.mva", "bom.mvn"}, 1, "protected program"},
      {"options out of range", {"--options", "256", "-o", "out.mva", "main.mvn"}, 1, "from 0 to 255"},
      {"options not a number", {"--options", "0xz", "-o", "out.mva", "main.mvn"}, 1, "from 0 to 255"},
      {"unknown start", {"--start", "other", "-o", "out.mva", "main.mvn"}, 1, "\"other.mvn\" is not among"},
      {"unknown resident", {"--resident", "other", "-o", "out.mva", "main.mvn"}, 1, "names no program"},
      {"icon not a bitmap", {"--icon", "main.mvn", "-o", "out.mva", "main.mvn"}, 1, "not a BMP or ICO file"},
      {"icon of 16 x 16", {"--icon", "small.bmp", "-o", "out.mva", "main.mvn"}, 1, "16 x 16 pixels; it must be 32 x 32"},
      {"no output directory", {"-o", "none/out.mva", "main.mvn"}, 1, "cannot write none/out.mva"},
      {"no output", {"main.mvn"}, 2, "no output file"},
      {"no programs", {"-o", "out.mva"}, 2, "no program files"},
      {"unknown option", {"--obfuscate", "-o", "out.mva", "main.mvn"}, 2, "unknown option --obfuscate"},
      {"protect unknown", {"--protect", "other", "-o", "out.mva", "main.mvn"}, 1, "--protect \"other\" names no program"},
      {"tokenize unknown", {"--tokenize", "x", "-o", "out.mva", "main.mvn"}, 1, "--tokenize \"x\" names no program"},
      {"both forms", {"--protect", "main", "--tokenize", "MAIN.MVN", "-o", "out.mva", "main.mvn"}, 1,
       "already given a protected form"},
      {"protect short text", {"--protect", "tiny", "-o", "out.mva", "tiny.mvn"}, 1, "too short to be scrambled"},
      {"protect byte order mark", {"--protect", "bom", "-o", "out.mva", "bom.mvn"}, 1, "does not begin like plain text"},
      {"tokenize invalid token", {"--tokenize", "amp", "-o", "out.mva", "amp.mvn"}, 1, "line 2 holds an invalid token"},
      {"tokenized too large", {"--tokenize", "reals", "-o", "out.mva", "reals.mvn"}, 1, "at most 32767"},
      {"token stream too large", {"--tokenize", "manyreal", "-o", "out.mva", "manyreal.mvn"}, 1,
       "at line 15 its strings and names or its tokens exceed 32767 bytes"},
      {"missing value", {"-o", "out.mva", "main.mvn", "--title"}, 2, "--title needs a value"},
      {"list and pack", {"--list", "old.mva", "main.mvn"}, 2, "--list takes only"},
  };
  WriteFile(dir_ / "main.mvn", "PRINT 1\r\n");
  fs::create_directories(dir_ / "sub");
  WriteFile(dir_ / "sub" / "MAIN.MVN", "PRINT 2\r\n");
  WriteFile(dir_ / "my prog.mvn", "PRINT 3\r\n");
  WriteFile(dir_ / "verylongname.mvn", "PRINT 4\r\n");
  WriteFile(dir_ / "main.mvnx", "PRINT 5\r\n");
  WriteFile(dir_ / "big.mvn", long_source);
  // 32767 bytes as written, but the line feed becomes CR LF and makes 32768.
  WriteFile(dir_ / "lf.mvn", std::string(32766, 'x') + "\n");
  // A UTF-8 byte order mark, which is refused both in a plain program and under --protect, with
  // different messages.
  WriteFile(dir_ / "bom.mvn", "\xef\xbb\xbfPRINT 1\r\n");
  // Three bytes, too few for --protect to scramble.
  WriteFile(dir_ / "tiny.mvn", "END");
  WriteFile(dir_ / "amp.mvn", "a = 1\r\nb = a & 1\r\n");
  // Lines of 255 real constants: 510 characters, a record of 2297 bytes.
  std::string reals_line;
  // 255 times ".5" makes the 510 characters of the comment above.
  for (int i = 0; i < 255; ++i) reals_line += ".5";
  reals_line += "\r\n";
  std::string strings_and_reals;  // strings of 19920 bytes and tokens of 20953
  for (int line = 0; line < 40; ++line)
    strings_and_reals += "\"" + std::string(496, static_cast<char>('A' + line % 26)) + std::to_string(10 + line) + "\"\r\n";
  // Strings of 19920 bytes (40 lines of 498) and tokens of 20953 each stay under 32767, but
  // together they go past it.
  for (int line = 0; line < 9; ++line) strings_and_reals += reals_line;
  WriteFile(dir_ / "reals.mvn", strings_and_reals);
  std::string many_reals;
  for (int line = 0; line < 15; ++line) many_reals += reals_line;
  WriteFile(dir_ / "manyreal.mvn", many_reals);
  // A well-formed BMP of the wrong size for --icon.
  WriteFile(dir_ / "small.bmp", Bmp(InfoHeader(16, 16, 4), Bytes(64), Bytes(128)));
  // Taken once the inputs exist, so any file a failing run leaves behind shows as a difference.
  const std::vector<std::string> before = Listing();
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.label;
    EXPECT_TRUE(r.err.starts_with("mvnpack: ")) << c.label << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.label << ": " << r.err;
    EXPECT_EQ(Listing(), before) << c.label << ": output or a temporary file was left";
  }
}

TEST_F(MvnpackTest, UnreadableSourceIsRefused) {
  // Root is not stopped by file permissions, so the refusal cannot happen when running as root.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFile(dir_ / "main.mvn", "PRINT 1\r\n");
  fs::permissions(dir_ / "main.mvn", fs::perms::none);
  const Result r = Run({"-o", "out.mva", "main.mvn"});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("cannot read main.mvn: Permission denied"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "out.mva"));
}

// A refused run must neither replace nor truncate an existing output, while a later good run must
// overwrite it.
TEST_F(MvnpackTest, FailureKeepsAnExistingOutputFile) {
  WriteFile(dir_ / "out.mva", "previous");
  WriteFile(dir_ / "main.mvn", "PRINT 1\r\n");
  // A title of 40 characters exceeds the limit of 31.
  EXPECT_EQ(Run({"--title", std::string(40, 't'), "-o", "out.mva", "main.mvn"}).exit_code, 1);
  EXPECT_EQ(ReadText(dir_ / "out.mva"), "previous");
  EXPECT_EQ(Run({"-o", "out.mva", "main.mvn"}).exit_code, 0);
  // The MV mark at 5328 shows the file was rewritten.
  EXPECT_EQ(ReadText(dir_ / "out.mva").substr(5328, 2), "MV");
}

TEST_F(MvnpackTest, HelpDescribesTheCommand) {
  // --help exits with 0 and prints the usage text to stdout.
  const Result r = Run({"--help"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_TRUE(r.out.starts_with("Usage: mvnpack [options] -o OUT.mva PROGRAM.mvn...\n")) << r.out;
}

}  // namespace
}  // namespace mvn::test
