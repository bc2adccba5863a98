/*
 * Parses text into lines that keep their exact endings, so Text reassembles the input byte for
 * byte. Lookups go through FindSection, SectionEnd and FindKey, which classify lines with
 * HeaderName and EntryOf and rescan on every call. Nothing is cached, so each edit is seen by the
 * next call. Edits insert, rewrite or erase whole lines and leave all other lines untouched.
 */
#include "platform/kernel/ini_document.h"

#include "platform/kernel/dos_case.h"

namespace {

constexpr std::size_t npos = std::string::npos;

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t";
  std::size_t first = s.find_first_not_of(blanks);
  if (first == npos) return {};
  std::size_t last = s.find_last_not_of(blanks);
  return s.substr(first, last - first + 1);
}

// The name of a section header line, or nullopt for any other line.
std::optional<std::string_view> HeaderName(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  // Text after the closing bracket is ignored: "[ Fonts ] x" names "Fonts". A line with "[" but no
  // "]" is neither a header nor an entry.
  std::size_t close = t.find(']');
  if (close == npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

struct Entry {
  std::string_view key;
  std::string_view value;
};

// The key and value of an entry line, or nullopt for a comment or any other
// line.
std::optional<Entry> EntryOf(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  std::size_t eq = t.find('=');
  if (eq == npos) return std::nullopt;
  // Splits at the first "=", so "a = b=c" gives key "a" and value "b=c", and "=x" gives an empty
  // key.
  return Entry{Trim(t.substr(0, eq)), Trim(t.substr(eq + 1))};
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  std::size_t pos = 0;
  // A trailing newline leaves no empty last line, and empty text gives no lines. Example: "a\r\nb"
  // becomes ("a", "\r\n") and ("b", "").
  while (pos < text.size()) {
    std::size_t nl = text.find('\n', pos);
    if (nl == npos) {
      lines_.push_back({std::string(text.substr(pos)), ""});
      break;
    }
    // Only a \r directly before the \n counts as part of the ending; a \r anywhere else stays in
    // the text.
    std::size_t textEnd = nl > pos && text[nl - 1] == '\r' ? nl - 1 : nl;
    lines_.push_back({std::string(text.substr(pos, textEnd - pos)),
                      std::string(text.substr(textEnd, nl + 1 - textEnd))});
    pos = nl + 1;
  }
}

std::string IniDocument::Text() const {
  std::string out;
  for (const Line& line : lines_) out += line.text + line.end;
  return out;
}

std::size_t IniDocument::FindSection(std::string_view section) const {
  std::string_view wanted = Trim(section);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto name = HeaderName(lines_[i].text);
    if (name && DosEqualNoCase(*name, wanted)) return i;
  }
  return npos;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t i = header + 1;
  while (i < lines_.size() && !HeaderName(lines_[i].text)) ++i;
  return i;
}

std::size_t IniDocument::FindKey(std::size_t header, std::string_view key) const {
  std::string_view wanted = Trim(key);
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i) {
    auto entry = EntryOf(lines_[i].text);
    if (entry && DosEqualNoCase(entry->key, wanted)) return i;
  }
  return npos;
}

std::string IniDocument::NewLineEnding() const {
  if (!lines_.empty() && !lines_.front().end.empty()) return lines_.front().end;
  return "\n";
}

std::optional<std::string> IniDocument::Value(std::string_view section,
                                              std::string_view key) const {
  std::size_t header = FindSection(section);
  if (header == npos) return std::nullopt;
  std::size_t line = FindKey(header, key);
  if (line == npos) return std::nullopt;
  return std::string(EntryOf(lines_[line].text)->value);
}

std::vector<std::string> IniDocument::Keys(std::string_view section) const {
  std::vector<std::string> keys;
  std::size_t header = FindSection(section);
  if (header == npos) return keys;
  std::size_t end = SectionEnd(header);
  for (std::size_t i = header + 1; i < end; ++i)
    if (auto entry = EntryOf(lines_[i].text)) keys.emplace_back(entry->key);
  return keys;
}

std::vector<std::string> IniDocument::Sections() const {
  std::vector<std::string> names;
  for (const Line& line : lines_)
    if (auto name = HeaderName(line.text)) names.emplace_back(*name);
  return names;
}

void IniDocument::SetValue(std::string_view section, std::string_view key,
                           std::string_view value) {
  std::string eol = NewLineEnding();
  // The key is trimmed, but the value is written exactly as given, blanks included.
  std::string entry = std::string(Trim(key)) + "=" + std::string(value);
  std::size_t header = FindSection(section);
  if (header == npos) {
    // The old last line gets an ending before anything is appended after it. A blank line
    // separates the new section unless the file already ends in one.
    if (!lines_.empty() && lines_.back().end.empty()) lines_.back().end = eol;
    if (!lines_.empty() && !Trim(lines_.back().text).empty()) lines_.push_back({"", eol});
    lines_.push_back({"[" + std::string(Trim(section)) + "]", eol});
    lines_.push_back({entry, eol});
    return;
  }
  if (std::size_t line = FindKey(header, key); line != npos) {
    // Keep the key as the file spells it.
    lines_[line].text = std::string(EntryOf(lines_[line].text)->key) + "=" + std::string(value);
    return;
  }
  // After the section's last non-blank line, so that a blank line that
  // separates it from the next section stays in place.
  std::size_t at = SectionEnd(header);
  while (at > header + 1 && Trim(lines_[at - 1].text).empty()) --at;
  // The loop never backs up past the header, so lines_[at - 1] exists; it lacks an ending only
  // when it is the file's last line. Example: in "[a]\nx=1\n\n[b]\n" the new entry goes to index
  // 2, before the blank line.
  if (lines_[at - 1].end.empty()) lines_[at - 1].end = eol;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), Line{entry, eol});
}

bool IniDocument::DeleteKey(std::string_view section, std::string_view key) {
  std::size_t header = FindSection(section);
  if (header == npos) return false;
  std::size_t line = FindKey(header, key);
  if (line == npos) return false;
  // Only the first matching line is removed; a later duplicate of the key then becomes the one
  // that Value finds.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(line));
  return true;
}

bool IniDocument::DeleteSection(std::string_view section) {
  std::size_t header = FindSection(section);
  if (header == npos) return false;
  // Comments and blank lines inside the section go with it. A later section of the same name stays
  // and is found next.
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
               lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(header)));
  return true;
}
