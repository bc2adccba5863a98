// An INI file held as its lines, for reading and editing entries while
// keeping everything else of the file byte for byte.
//
// Rules: "[name]" starts a section; "key=value" is an entry of the section
// above it; section and key names are compared without regard to case and
// with surrounding blanks ignored; the value is the text after the first
// "=", without surrounding blanks (quotes are kept). The first section of a
// name is the one used, and within it the first entry of a key. Lines
// starting with ";" are comments; they and any other line that is neither a
// section nor an entry are ignored for lookups and kept on edits.
//
// Edits change only the lines they concern. New lines take the line ending
// of the file's first line ("\n" in an empty file).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IniDocument {
 public:
  explicit IniDocument(std::string_view text = {});

  std::string Text() const;

  std::optional<std::string> Value(std::string_view section, std::string_view key) const;
  // The key names of the section in file order (empty when there is none).
  std::vector<std::string> Keys(std::string_view section) const;
  // The section names in file order.
  std::vector<std::string> Sections() const;

  // Replaces the entry's value, or adds the entry at the end of the section,
  // or adds the section with the entry at the end of the file.
  void SetValue(std::string_view section, std::string_view key, std::string_view value);
  // Removes the entry's line; false when there was no such entry.
  bool DeleteKey(std::string_view section, std::string_view key);
  // Removes the section's header and every line up to the next section.
  bool DeleteSection(std::string_view section);

 private:
  struct Line {
    std::string text;  // without the line ending
    std::string end;   // "\r\n", "\n" or "" for a last line without one
  };

  // The index of the first header of the section, or npos.
  std::size_t FindSection(std::string_view section) const;
  // One past the last line of the section that starts at `header`.
  std::size_t SectionEnd(std::size_t header) const;
  std::size_t FindKey(std::size_t header, std::string_view key) const;
  std::string NewLineEnding() const;

  std::vector<Line> lines_;
};
