/*
 * Builds the text of mvnpack --list from an application file's header, icon, start program and
 * directory entries. Text from the file passes through Printable, and every fixed-layout line goes
 * through Format.
 */
#include "cli/pack_listing.h"

#include <cstdio>

namespace mvn {
namespace {

// Names each set bit from low to high; bits 6 and 7 have no name and appear as "bit 6" and "bit
// 7". Example: 0x03 gives "Ctrl+C in dialogs, shown", and 0 gives "none".
std::string OptionNames(std::uint8_t options) {
  static constexpr const char* kNames[] = {"Ctrl+C in dialogs", "shown", "minimized",
                                           "maximized", "fixed size", "no minimize box"};
  std::string names;
  for (int bit = 0; bit < 8; ++bit) {
    if ((options & (1 << bit)) == 0) continue;
    if (!names.empty()) names += ", ";
    names += bit < 6 ? kNames[bit] : "bit " + std::to_string(bit);
  }
  return names.empty() ? "none" : names;
}

// Text from the file with control characters made visible.
std::string Printable(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Byte 9 becomes "\x09"; the 5-byte buffer fits the four characters and the terminator. Bytes
    // of 128 and above are copied unchanged.
    if (byte < 32 || byte == 127) {
      char escape[5];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      shown += escape;
    } else {
      shown += c;
    }
  }
  return shown;
}

// snprintf cuts any line longer than 159 characters, which long entry names could reach.
std::string Format(const char* format, auto... values) {
  char line[160];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

std::string FormatListing(const std::string& path, const ApplicationDirectory& directory,
                          const std::optional<IconImage>& icon, const std::vector<std::string>& forms) {
  const ApplicationHeader& header = directory.header;
  std::string text = path + "\n";
  text += "  title:    \"" + Printable(header.title) + "\"\n";
  text += "  font:     \"" + Printable(header.font) + "\"\n";
  text += Format("  options:  0x%02x (%s)\n", header.options, OptionNames(header.options).c_str());
  if (icon) {
    text += Format("  icon:     %d x %d, %d bits per pixel\n", icon->width, icon->height,
                   icon->bits_per_pixel);
  } else {
    text += "  icon:     none\n";
  }
  // start_entry() is called only when there are entries; an empty directory shows "-". The printed
  // index is the raw `header.start_index`.
  const std::string start =
      directory.entries.empty() ? std::string("-") : Printable(directory.entries[directory.start_entry()].name);
  text += Format("  start:    %s (index %d)\n", start.c_str(), header.start_index);
  text += Format("  programs: %d\n\n", header.entry_count);
  text += "  name          resident      offset        size  form\n";
  for (std::size_t i = 0; i < directory.entries.size(); ++i) {
    const DirectoryEntry& entry = directory.entries[i];
    // Entries without a matching element in `forms` show "-".
    const std::string form = i < forms.size() ? forms[i] : "-";
    text += Format("  %-12s  %-8s  %10u  %10u  %s\n", Printable(entry.name).c_str(), entry.resident ? "yes" : "no",
                   entry.offset, entry.size, form.c_str());
  }
  return text;
}

}  // namespace mvn
