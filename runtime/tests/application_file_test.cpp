/*
 * Tests the application file format end to end: BuildApplicationFile turns ApplicationContents
 * into a byte image, and ReadApplicationDirectory, ReadProgramSource and ReadApplicationIcon read
 * it back through a MemoryByteSource or FileByteSource. Many tests hard-code offsets of the built
 * image and so pin its layout: the icon from 4576, the header with its "MV" signature at 5328,
 * 32-byte directory entries from 5472, then the sources. Cut, damaged and randomly altered copies
 * check that reading refuses or stays within bounds, and content cases cover the builder's limits.
 */
#include "runtime/application_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>

namespace mvn {
namespace {

// Fills colour table, image and mask with the distinct bytes 0x11, 0x22 and 0x33, so a single byte
// of the image shows which part it lies in.
IconImage BlankIcon(std::uint16_t bits_per_pixel) {
  IconImage icon;
  icon.width = 32;
  icon.height = 32;
  icon.bits_per_pixel = bits_per_pixel;
  icon.colour_table.assign(IconColourTableSize(bits_per_pixel), 0x11);
  icon.image.assign(IconImageSize(32, 32, bits_per_pixel), 0x22);
  icon.mask.assign(IconMaskSize(32, 32), 0x33);
  return icon;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Two programs out of sorted order with zeta.mvn as start: after sorting zeta.mvn is entry 1, so
// the stored start index is 1. The sources are 9 and 12 bytes long.
ApplicationContents TwoProgramContents() {
  ApplicationContents contents;
  contents.icon = BlankIcon(4);
  contents.options = 0x0b;
  contents.font = "Courier-10";
  contents.title = "Sales";
  // Given out of order: the directory is sorted, the start program kept.
  contents.programs = {{"zeta.mvn", false, Bytes("PRINT 1\r\n")},
                   {"alpha.mvn", true, Bytes("RUN \"zeta\"\r\n")}};
  contents.start_name = "zeta.mvn";
  return contents;
}

// On failure the test is marked failed with the reason, and an empty image is returned so the
// caller goes on without crashing.
std::vector<std::uint8_t> BuildOrDie(const ApplicationContents& contents) {
  std::string why;
  std::optional<std::vector<std::uint8_t>> image = BuildApplicationFile(contents, &why);
  EXPECT_TRUE(image.has_value()) << why;
  return image.value_or(std::vector<std::uint8_t>{});
}

// Fills a text field completely, leaving it without a terminating NUL.
void Unterminate(std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count) {
  // Fills count bytes with 'x', so no NUL remains inside the field.
  std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), count, 'x');
}

void Scramble(std::span<std::uint8_t> block) {
  // XOR with 0xa5 is its own inverse, so one function both scrambles a block and serves as the
  // unscrambler given to ReadApplicationDirectory.
  for (std::uint8_t& b : block) b ^= 0xa5;
}

TEST(ApplicationFile, WrittenFileReadsBack) {
  std::vector<std::uint8_t> image = BuildOrDie(TwoProgramContents());
  MemoryByteSource file(image);
  std::string why;
  std::optional<ApplicationDirectory> dir = ReadApplicationDirectory(file, nullptr, &why);
  ASSERT_TRUE(dir.has_value()) << why;
  EXPECT_EQ(dir->header.options, 0x0b);
  EXPECT_EQ(dir->header.font, "Courier-10");
  EXPECT_EQ(dir->header.title, "Sales");
  ASSERT_EQ(dir->header.entry_count, 2);
  ASSERT_EQ(dir->entries.size(), 2u);
  EXPECT_EQ(dir->entries[0].name, "alpha.mvn");
  EXPECT_TRUE(dir->entries[0].resident);
  EXPECT_EQ(dir->entries[1].name, "zeta.mvn");
  EXPECT_FALSE(dir->entries[1].resident);
  EXPECT_EQ(dir->start_entry(), 1u);
  // Sources follow the directory, in directory order.
  EXPECT_EQ(dir->entries[0].offset, kDirectoryOffset + 2 * kDirectoryEntrySize);
  EXPECT_EQ(dir->entries[1].offset, dir->entries[0].offset + dir->entries[0].size);

  std::vector<std::uint8_t> source;
  ASSERT_TRUE(ReadProgramSource(file, *dir->find("zeta.mvn"), source));
  EXPECT_EQ(source, Bytes("PRINT 1\r\n"));
  ASSERT_TRUE(ReadProgramSource(file, *dir->find("alpha.mvn"), source));
  EXPECT_EQ(source, Bytes("RUN \"zeta\"\r\n"));
  EXPECT_EQ(dir->find("beta.mvn"), nullptr);
  EXPECT_EQ(dir->find("ZETA.MVN"), nullptr);

  std::optional<IconImage> icon = ReadApplicationIcon(file);
  ASSERT_TRUE(icon.has_value());
  const IconImage expected = BlankIcon(4);
  EXPECT_EQ(icon->height, 32);
  EXPECT_EQ(icon->colour_table, expected.colour_table);
  EXPECT_EQ(icon->image, expected.image);
  EXPECT_EQ(icon->mask, expected.mask);
}

TEST(ApplicationFile, FixedPlacesHoldTheirFields) {
  ApplicationContents contents = TwoProgramContents();
  contents.icon = BlankIcon(1);
  std::vector<std::uint8_t> image = BuildOrDie(contents);
  // 5472 bytes up to the directory, two 32-byte entries, then the 9- and 12-byte sources.
  ASSERT_EQ(image.size(), 5472u + 64 + 9 + 12);
  EXPECT_EQ(image[4576], 40);      // bitmap information header size
  EXPECT_EQ(image[4576 + 8], 64);  // stored height: image plus mask
  EXPECT_EQ(image[4576 + 14], 1);  // bits per pixel
  EXPECT_EQ(image[4616], 0x11);    // colour table: 8 bytes at 1 bit per pixel
  // At 1 bit per pixel a 32 x 32 image is 32 rows of 4 bytes: 128 bytes from 4624, so the mask
  // starts at 4752 and ends at 4879.
  EXPECT_EQ(image[4624], 0x22);    // image: 128 bytes
  EXPECT_EQ(image[4752], 0x33);    // mask: 128 bytes
  EXPECT_EQ(image[4880], 0);
  EXPECT_EQ(image[5328], 'M');
  EXPECT_EQ(image[5329], 'V');
  EXPECT_EQ(image[5338], 1);  // start index
  EXPECT_EQ(image[5344], 0x0b);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[5348])), "Courier-10");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[5392])), "Sales");
  // The 16-bit entry count, low byte first; its high byte at 5459 is what the damaged-file test
  // sets to 0xff.
  EXPECT_EQ(image[5458], 2);  // entry count
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[5472])), "alpha.mvn");
  EXPECT_EQ(image[5472 + 14], 1);
  EXPECT_EQ(image[5472 + 16], 0xa0);  // offset 5536 = 0x15a0
  EXPECT_EQ(image[5472 + 17], 0x15);
  // Entry layout: a 13-byte name at 0, the resident flag at 14, a little-endian offset at 16 and
  // size at 20.
  EXPECT_EQ(image[5472 + 20], 12);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&image[5504])), "zeta.mvn");
}

TEST(ApplicationFile, DamagedFilesAreRefused) {
  using Bytes = std::vector<std::uint8_t>;
  struct Case {
    const char* label;
    void (*damage)(Bytes&);
    const char* why;
  };
  // Each damage breaks one need: the header needs 144 bytes from 5328 and the directory 64 from
  // 5472, so each cut is one byte short; 0xff in the count's high byte claims at least 65280
  // entries; the 13-byte name, 42-byte font and 32-byte title lose their NUL; and 0xe1 sets the
  // high bit of the first name byte, refused as scrambled without an unscrambler.
  const Case cases[] = {
      {"empty", [](Bytes& b) { b.clear(); }, "too short"},
      {"header cut", [](Bytes& b) { b.resize(5328 + 143); }, "too short"},
      {"no signature", [](Bytes& b) { b[5328] = 'm'; }, "\"MV\""},
      {"directory cut", [](Bytes& b) { b.resize(5472 + 63); }, "cut short"},
      {"huge entry count", [](Bytes& b) { b[5459] = 0xff; }, "cut short"},
      {"name not terminated", [](Bytes& b) { Unterminate(b, 5472, 13); }, "not terminated"},
      {"font not terminated", [](Bytes& b) { Unterminate(b, 5348, 42); }, "not terminated"},
      {"title not terminated", [](Bytes& b) { Unterminate(b, 5392, 32); }, "not terminated"},
      {"scrambled, no unscrambler", [](Bytes& b) { b[5472] = 0xe1; }, "scrambled"},
  };
  const Bytes good = BuildOrDie(TwoProgramContents());
  for (const Case& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    MemoryByteSource file(bytes);
    std::string why;
    EXPECT_FALSE(ReadApplicationDirectory(file, nullptr, &why).has_value()) << c.label;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.label << ": " << why;
  }
}

TEST(ApplicationFile, ScrambledDirectoryIsRestoredByTheGivenUnscrambler) {
  std::vector<std::uint8_t> image = BuildOrDie(TwoProgramContents());
  // Only the 64 directory bytes are scrambled; the assertion confirms the first name byte now has
  // its high bit set, so the names come back only through the given Scramble.
  Scramble(std::span(image).subspan(5472, 64));
  ASSERT_NE(image[5472] & 0x80, 0);
  MemoryByteSource file(image);
  std::optional<ApplicationDirectory> dir = ReadApplicationDirectory(file, Scramble);
  ASSERT_TRUE(dir.has_value());
  EXPECT_EQ(dir->entries[0].name, "alpha.mvn");
  EXPECT_EQ(dir->entries[1].size, 9u);
}

TEST(ApplicationFile, StartIndexOutOfRangeMeansTheFirstProgram) {
  std::vector<std::uint8_t> image = BuildOrDie(TwoProgramContents());
  // Each case sets the start index low byte first: 1 is a valid entry, while 2 is past the last of
  // two entries, 0xffff is -1 and 0x0100 is 256, and each of these gives entry 0.
  for (auto [low, high, expected] : {std::tuple{1, 0, 1}, {2, 0, 0}, {0xff, 0xff, 0}, {0, 1, 0}}) {
    image[5338] = static_cast<std::uint8_t>(low);
    image[5339] = static_cast<std::uint8_t>(high);
    MemoryByteSource file(image);
    std::optional<ApplicationDirectory> dir = ReadApplicationDirectory(file, nullptr);
    ASSERT_TRUE(dir.has_value());
    EXPECT_EQ(dir->start_entry(), static_cast<std::size_t>(expected)) << low << "," << high;
  }
}

TEST(ApplicationFile, SourcesOutsideTheFileAreNotRead) {
  std::vector<std::uint8_t> image = BuildOrDie(TwoProgramContents());
  MemoryByteSource file(image);
  std::vector<std::uint8_t> source;
  const std::uint32_t size = static_cast<std::uint32_t>(image.size());
  // Ranges ending past the file: one byte at the end, five bytes from four before it, an offset
  // plus length that wraps 32 bits to 0x10, and 0xffffffff bytes from the start.
  for (auto [offset, length] : {std::pair{size, 1u}, {size - 4, 5u}, {0xfffffff0u, 0x20u}, {0u, 0xffffffffu}}) {
    EXPECT_FALSE(ReadProgramSource(file, DirectoryEntry{"x.mvn", false, offset, length}, source))
        << offset << "+" << length;
  }
  // A zero-length source exactly at the end of the file is accepted and yields an empty vector.
  EXPECT_TRUE(ReadProgramSource(file, DirectoryEntry{"x.mvn", false, size, 0}, source));
  EXPECT_TRUE(source.empty());
}

// Cut and damaged copies of a good file must be refused or read within
// bounds, never crash (the sanitizer build checks the "within bounds").
TEST(ApplicationFile, HostileBytesAreReadSafely) {
  const std::vector<std::uint8_t> good = BuildOrDie(TwoProgramContents());
  auto exercise = [](std::span<const std::uint8_t> bytes) {
    MemoryByteSource file(bytes);
    ReadApplicationIcon(file);
    std::optional<ApplicationDirectory> dir = ReadApplicationDirectory(file, Scramble);
    if (!dir) return;
    std::vector<std::uint8_t> source;
    for (const DirectoryEntry& entry : dir->entries) ReadProgramSource(file, entry, source);
    dir->find("alpha.mvn");
  };
  // Every prefix of the good image, empty to whole, so each field gets cut at each possible byte.
  for (std::size_t size = 0; size <= good.size(); ++size) exercise(std::span(good).first(size));
  std::mt19937 random(12345);
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> bytes = good;
    for (int flips = 0; flips < 4; ++flips) {
      // Four random bytes from the icon at 4576 onward are changed; the fixed seed repeats the
      // same changes on each run.
      const std::size_t at = 4576 + random() % (bytes.size() - 4576);
      bytes[at] = static_cast<std::uint8_t>(random());
    }
    exercise(bytes);
  }
}

TEST(ApplicationFile, ProgramNames) {
  // Accepted names have up to 8 characters, a dot and up to 3 more, in lower case, with symbols
  // such as _ - ~ { } $ allowed.
  for (const char* name : {"main.mvn", "a.b", "12345678.123", "x_y-z.m~n", "{a}.$$$"})
    EXPECT_TRUE(IsValidProgramName(name)) << name;
  // Refused: an empty part on either side of the dot, a part too long, upper case, a second dot,
  // space, backslash, colon, star and bytes above 0x7f.
  for (const char* name : {"", "main", ".mvn", "main.", "123456789.mvn", "main.mvnx", "Main.mvn",
                           "ma in.mvn", "a.b.c", "a\\b.mvn", "a:b.mvn", "a*.mvn", "\xe9t\xe9.mvn"})
    EXPECT_FALSE(IsValidProgramName(name)) << name;
  // Stored names are lower-cased, with .mvn added when no extension is given.
  EXPECT_EQ(StoredProgramName("Report"), "report.mvn");
  EXPECT_EQ(StoredProgramName("DATA.TXT"), "data.txt");
}

TEST(ApplicationFile, ContentFaults) {
  struct Case {
    const char* label;
    void (*change)(ApplicationContents&);
    const char* fault;  // nullptr: no fault
  };
  // Each limit is tried at its edge: title 31 and 32 characters, font 41 and 42, source 32767 and
  // 32768 bytes; a source whose first byte is above 0x7f or that starts with two zero bytes is
  // refused as protected, while an empty one is accepted.
  const Case cases[] = {
      {"good", [](ApplicationContents&) {}, nullptr},
      {"title of 31", [](ApplicationContents& s) { s.title.assign(31, 't'); }, nullptr},
      {"title of 32", [](ApplicationContents& s) { s.title.assign(32, 't'); }, "title"},
      {"font of 41", [](ApplicationContents& s) { s.font.assign(41, 'f'); }, nullptr},
      {"font of 42", [](ApplicationContents& s) { s.font.assign(42, 'f'); }, "font"},
      {"no programs", [](ApplicationContents& s) { s.programs.clear(); }, "at least one"},
      {"bad name", [](ApplicationContents& s) { s.programs[0].name = "toolongname.mvn"; }, "not a valid"},
      {"duplicate", [](ApplicationContents& s) { s.programs[0].name = "alpha.mvn"; }, "given twice"},
      {"source of 32767", [](ApplicationContents& s) { s.programs[0].source.assign(32767, 'x'); }, nullptr},
      {"source of 32768", [](ApplicationContents& s) { s.programs[0].source.assign(32768, 'x'); }, "32768 bytes"},
      {"empty source", [](ApplicationContents& s) { s.programs[0].source.clear(); }, nullptr},
      {"high first byte", [](ApplicationContents& s) { s.programs[0].source = {0xef, 0xbb, 0xbf, 'x'}; }, "protected"},
      {"zero word", [](ApplicationContents& s) { s.programs[0].source = {0, 0, 'x'}; }, "protected"},
      {"unknown start", [](ApplicationContents& s) { s.start_name = "beta.mvn"; }, "start program"},
      {"icon size", [](ApplicationContents& s) { s.icon.width = 16; }, "32 x 32"},
      {"icon depth", [](ApplicationContents& s) { s.icon = BlankIcon(8); }, "bits per pixel"},
      {"icon parts", [](ApplicationContents& s) { s.icon.mask.pop_back(); }, "wrong size"},
  };
  for (const Case& c : cases) {
    ApplicationContents contents = TwoProgramContents();
    c.change(contents);
    std::string why;
    std::optional<std::vector<std::uint8_t>> image = BuildApplicationFile(contents, &why);
    if (c.fault == nullptr) {
      EXPECT_TRUE(image.has_value()) << c.label << ": " << why;
    } else {
      EXPECT_FALSE(image.has_value()) << c.label;
      EXPECT_NE(why.find(c.fault), std::string::npos) << c.label << ": " << why;
    }
  }
}

TEST(ApplicationFile, FileSourceReadsFromDisk) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("mvn_appfile_" + std::to_string(::getpid()) + ".mva");
  const std::vector<std::uint8_t> image = BuildOrDie(TwoProgramContents());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()),
                                              static_cast<std::streamsize>(image.size()));
  FileByteSource file;
  ASSERT_TRUE(file.open(path.string()));
  EXPECT_EQ(file.size(), image.size());
  std::optional<ApplicationDirectory> dir = ReadApplicationDirectory(file, nullptr);
  ASSERT_TRUE(dir.has_value());
  std::vector<std::uint8_t> source;
  EXPECT_TRUE(ReadProgramSource(file, dir->entries[1], source));
  EXPECT_EQ(source, Bytes("PRINT 1\r\n"));
  std::uint8_t beyond[1];
  EXPECT_FALSE(file.read_at(image.size(), beyond));
  std::filesystem::remove(path);

  FileByteSource missing;
  EXPECT_FALSE(missing.open((path.string() + ".none")));
  EXPECT_FALSE(missing.is_open());
}

}  // namespace
}  // namespace mvn
