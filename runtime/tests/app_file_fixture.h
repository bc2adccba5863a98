// Application files for the runtime's tests: built in memory, optionally
// patched, and written to a scratch directory.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/application_file.h"

namespace mvn {

// A plain 1-bit 32 x 32 icon.
inline IconImage TestIcon() {
  IconImage icon;
  icon.width = 32;
  icon.height = 32;
  icon.bits_per_pixel = 1;
  icon.colour_table = {0, 0, 0, 0, 255, 255, 255, 0};
  icon.image.assign(IconImageSize(32, 32, 1), 0x0F);
  icon.mask.assign(IconMaskSize(32, 32), 0x00);
  return icon;
}

// An application of the named programs (each "PRINT 1"), with options.
inline std::vector<std::uint8_t> TestApplication(std::vector<std::string> names,
                                                 std::uint8_t options,
                                                 const std::string& title = "Test App") {
  ApplicationContents contents;
  contents.icon = TestIcon();
  contents.options = options;
  contents.title = title;
  for (const std::string& name : names) contents.programs.push_back({name, false, {'P', '1'}});
  std::string why;
  auto image = BuildApplicationFile(contents, &why);
  EXPECT_TRUE(image.has_value()) << why;
  return image.value_or(std::vector<std::uint8_t>{});
}

// Sets the stored start index (header offset 10, 16-bit little-endian).
inline void PatchStartIndex(std::vector<std::uint8_t>& image, std::int16_t index) {
  auto value = static_cast<std::uint16_t>(index);
  image[kHeaderOffset + 10] = static_cast<std::uint8_t>(value & 0xFF);
  image[kHeaderOffset + 11] = static_cast<std::uint8_t>(value >> 8);
}

// A scratch directory removed at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mvnshell.XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    path_ = mkdtemp(buffer.data());
  }
  ~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string File(const std::string& name) const { return (path_ / name).string(); }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::string file = File(name);
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  std::filesystem::path path_;
};

}  // namespace mvn
