// Runtime-wide settings.
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

// Only ASCII A..Z are lowered; other bytes, UTF-8 included, pass unchanged regardless of locale.
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

RuntimeState& Runtime() {
  static RuntimeState state;
  return state;
}

void ResetRuntimeState() { Runtime() = RuntimeState{}; }

void SetFrameTitle(std::string_view title) {
  if (title.empty()) title = kDefaultFrameTitle;
  // Titles longer than kMaxFrameTitle are cut, not refused.
  Runtime().frame_title = std::string(title.substr(0, kMaxFrameTitle));
}

std::string DirectoryOfPath(std::string_view full_name) {
  // Last backslash, slash or colon: "C:\Apps\Prog.mvn" gives "c:\apps\"; a name without one gives
  // an empty string.
  std::size_t end = full_name.find_last_of("\\/:");
  std::string directory;
  if (end == std::string_view::npos) return directory;
  for (char c : full_name.substr(0, end + 1)) {
    directory += AsciiLower(c);
  }
  return directory;
}

void BuildSearchPaths() {
  RuntimeState& state = Runtime();
  // The current directory comes first, before the application directory.
  state.search_path = ".;" + state.app_directory;
  state.search_path_with_runtime = state.search_path + ";" + state.runtime_directory;
}

}  // namespace mvn
