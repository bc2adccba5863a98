// Fuzz target: the installer's script (install.inf). Compacting ends the
// image with NUL, NUL, 26, and every lookup stays inside it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/install_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ScriptImage image = CompactScript(std::string_view(reinterpret_cast<const char*>(data), size));
  if (image.bytes.size() < 3 || image.bytes.compare(image.bytes.size() - 3, 3, std::string_view("\0\0\x1a", 3)) != 0)
    std::abort();
  for (const char* section : {"data", "buttons", "app.tree", "disks", "inifiles", "progman.groups"}) {
    for (std::size_t line = FindSection(image, section); line != kNoLine; line = NextLine(image, line)) {
      if (line >= image.bytes.size()) std::abort();
      for (int field = 0; field < 6; ++field) (void)GetField(image, line, field);
    }
  }
  (void)GetReference(image, "data.defdir");
  (void)GetReference(image, "dialog.diskkfmt");
  return 0;
}
