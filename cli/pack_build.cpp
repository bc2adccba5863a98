/*
 * Turns mvnpack's parsed options into the ApplicationContents to be packed. It fills in title,
 * font and option flags, imports the icon or uses the default, then reads each program and
 * converts it to CR LF line ends. Next it marks resident programs, applies protected forms and
 * sets the start name, in that order. Lookups by name run only after every program has been added,
 * because they return pointers into `contents.programs`. Forms are applied after the CR LF
 * conversion, so they work on the text as it will be stored.
 */
#include "cli/pack_build.h"

#include "cli/default_icon.h"
#include "cli/file_io.h"
#include "cli/icon_import.h"
#include "cli/pack_forms.h"

#include <algorithm>
#include <filesystem>

namespace mvn {
namespace {

// Icon files larger than this are certainly not 32 x 32 images worth reading.
constexpr std::size_t kMaxIconFile = 1 << 20;

}  // namespace

// Example: "a\nb\r\nc" becomes "a\r\nb\r\nc". A line feed at index 0 also gets a CR, and a lone
// '\r' is copied unchanged.
std::vector<std::uint8_t> WithCrLfLineEnds(std::span<const std::uint8_t> source) {
  std::vector<std::uint8_t> text;
  text.reserve(source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    if (source[i] == '\n' && (i == 0 || source[i - 1] != '\r')) text.push_back('\r');
    text.push_back(source[i]);
  }
  return text;
}

std::string ProgramNameOfFile(const std::string& path) {
  return StoredProgramName(std::filesystem::path(path).filename().string());
}

// Both the given name and each packed name are in stored form, so the lookup does not depend on
// how the user spelled the name. The pointer stays valid only while `contents.programs` is not
// grown.
PackedProgram* FindPackedProgram(ApplicationContents& contents, const std::string& name) {
  const std::string stored = StoredProgramName(name);
  auto program = std::find_if(contents.programs.begin(), contents.programs.end(),
                              [&](const PackedProgram& p) { return p.name == stored; });
  return program == contents.programs.end() ? nullptr : &*program;
}

std::optional<ApplicationContents> ContentsFromOptions(const PackOptions& options, std::string& why) {
  ApplicationContents contents;
  contents.title = options.title;
  contents.font = options.font;
  // When no --options text is given, `contents.options` keeps its default value.
  if (!options.options_text.empty() && !ParseOptionFlags(options.options_text, contents.options)) {
    why = "--options \"" + options.options_text + "\" is not a number from 0 to 255";
    return std::nullopt;
  }

  if (options.icon_file.empty()) {
    contents.icon = DefaultIcon();
  } else {
    std::vector<std::uint8_t> bytes;
    // On failure ReadWholeFile has already put the reason in `why`.
    if (!ReadWholeFile(options.icon_file, kMaxIconFile, bytes, why)) return std::nullopt;
    std::optional<IconImage> icon = ImportIcon(bytes, why);
    if (!icon) {
      why = options.icon_file + ": " + why;
      return std::nullopt;
    }
    contents.icon = std::move(*icon);
  }

  for (const std::string& path : options.programs) {
    std::vector<std::uint8_t> raw;
    // The size limit applies to the raw file; the CR LF conversion can make the stored source
    // longer.
    if (!ReadWholeFile(path, kMaxSourceSize, raw, why)) return std::nullopt;
    // Every program starts out not resident; --resident sets the flag below.
    contents.programs.push_back({ProgramNameOfFile(path), false, WithCrLfLineEnds(raw)});
  }
  for (const std::string& name : options.resident) {
    PackedProgram* program = FindPackedProgram(contents, name);
    if (program == nullptr) {
      why = "--resident \"" + name + "\" names no program being packed";
      return std::nullopt;
    }
    program->resident = true;
  }
  if (!ApplyProgramForms(options, contents, why)) return std::nullopt;
  // Without --start, `start_name` is left as it is.
  if (!options.start.empty()) contents.start_name = StoredProgramName(options.start);
  return contents;
}

}  // namespace mvn
