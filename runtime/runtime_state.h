// Runtime-wide settings: the frame title, the application's window options
// and directories, the search paths and the texts the runtime starts with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mvn {

// Texts of the runtime's string table.
inline constexpr std::string_view kDefaultFrameTitle = "Morvane Runtime";      // 1
inline constexpr std::string_view kTempFileFormat = "TMP%04d.TMP";             // 4
inline constexpr std::string_view kMoreWindowsText = "&More Windows...";       // 5
inline constexpr std::string_view kVersionText = "1.0 ";                       // 6
inline constexpr std::string_view kDefaultDateTimeText =                       // 7
    "D(D5, M4 D3, Y2)\\D(h1:m1:s1)\\D(D5, M4 D3, Y2)\\D(h1:m1:s1)\\D(h1:m1:s1)";
inline constexpr std::string_view kPressEnterText = "Press ENTER when ready.";  // 8

inline constexpr std::string_view kDefaultFontSpec = "Helv-8";
inline constexpr std::size_t kMaxFrameTitle = 31;
inline constexpr std::size_t kMaxDateTimeText = 99;

// The predefined format texts, by element type: entry 0 of each list is
// the default format.
inline constexpr std::array<std::string_view, 3> kPredefinedDateFormats = {
    "D(M1/D1/Y1)", "D(M1/D1/Y1)", "D(h1:m1:s1)"};
inline constexpr std::array<std::string_view, 16> kPredefinedRealFormats = {
    "######.####",   "######.####",    "P(0)",           "F8(W3 N2/D2)",
    "F32(W1-N3)",    "$$########.##",  "$########.##",   "**########.##",
    "**$########.##", "$**########.##", "######.####",    "##.########",
    "#########.#",   "#.#########",    "##########",     "##.####^^^^^"};
inline constexpr std::array<std::string_view, 2> kPredefinedAlphaFormats = {"&", "&"};

// Screen measures read once at start.
struct ScreenMetrics {
  int pixels_per_inch_x = 96;
  int pixels_per_inch_y = 96;
  bool square_pixels = true;
};

struct RuntimeState {
  std::string frame_title{kDefaultFrameTitle};
  std::uint8_t options = 0;             // the application's window option flags
  std::string font_spec{kDefaultFontSpec};
  std::string app_directory;            // lower case, ends in a backslash or colon
  std::string runtime_directory;        // the runtime's own, the same way
  std::string search_path;              // ".;" + application directory
  std::string search_path_with_runtime; // the same + ";" + runtime directory
  std::string date_time_text{kDefaultDateTimeText};
  ScreenMetrics screen;
  bool shutting_down = false;
  // The session is being ended from outside (SIGTERM): tools close without
  // asking about what they cannot keep.
  bool ending_session = false;
};

RuntimeState& Runtime();
// Back to the start state.
void ResetRuntimeState();

// Sets the frame title; an empty text restores the default. At most 31
// characters are kept.
void SetFrameTitle(std::string_view title);

// The directory part of a full DOS name: everything up to and including the
// last backslash, slash or colon, in lower case (empty when there is none).
// Its length is not limited: host paths may be long.
std::string DirectoryOfPath(std::string_view full_name);

// Rebuilds the two search paths from the application and runtime
// directories.
void BuildSearchPaths();

}  // namespace mvn
