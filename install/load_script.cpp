#include "install/install_script.h"

#include "platform/kernel/dos_file.h"

namespace {

// A script is a few kilobytes; a larger file is not one, and is refused
// like a block that cannot be allocated.
constexpr std::size_t kMaxScriptSize = 1024 * 1024;

}  // namespace

bool LoadScript(const std::string& name, ScriptImage* image) {
  const HFILE file = _lopen(name.c_str(), OF_READ);
  if (file == HFILE_ERROR) return false;
  std::string text;
  char buffer[1024];
  bool ok = true;
  for (;;) {
    const UINT got = _lread(file, buffer, sizeof buffer);
    if (got == static_cast<UINT>(HFILE_ERROR) || text.size() + got > kMaxScriptSize) {
      ok = false;
      break;
    }
    if (got == 0) break;
    text.append(buffer, got);
  }
  _lclose(file);
  if (ok) *image = CompactScript(text);
  return ok;
}
