/*
 * Turns Program Manager groups and items into the user's freedesktop menu files. UserMenuPlaces
 * supplies the directories, and MenuGroupId and Slug derive every file name from the group and
 * item title. CreateMenuGroup writes a directory entry and a merge menu that takes in the category
 * "X-<id>". AddMenuItem writes a desktop entry carrying that category, plus an optional PNG icon.
 * DeleteMenuGroup finds and removes these files again by their name prefix. Text arrives in
 * Windows-1252 and is converted to UTF-8 for the entries.
 */
#include "cli/desktop_menu.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "cli/menu_icon.h"
#include "platform/host/codepage_1252.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/replace_file.h"

namespace mvn {

namespace {

namespace fs = std::filesystem;

// Only an absolute path counts; an unset or relative value comes back empty, so callers fall back
// to the defaults below HOME.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : std::string();
}

// Lower-case letters and digits, other runs as one dash, then the hash of
// the text as given.
std::string Slug(std::string_view text) {
  // For example, "Main Group!" gives the slug "main-group". Leading separators add no dash because
  // the slug is still empty, and any byte of 128 or more counts as a separator.
  std::string slug;
  for (char c : text) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 128 && std::isalnum(u) != 0) {
      slug += static_cast<char>(std::tolower(u));
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  // The hash runs over the text as given, so "A B" and "a-b", which share the slug "a-b", still
  // get different names.
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  char hex[9];
  // Nine bytes hold eight hex digits and the terminator.
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return (slug.empty() ? std::string() : slug + "-") + hex;
}

// A string value of a desktop entry: UTF-8, with the escapes the entry
// format knows.
std::string EntryString(std::string_view text_1252) {
  std::string out;
  // Converts to UTF-8 first, then escapes the converted bytes.
  for (char c : Utf8From1252(text_1252)) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out += c;
    }
  }
  return out;
}

// One argument of an Exec line, quoted as the entry format asks.
std::string ExecArgument(std::string_view host) {
  // Each argument is wrapped in double quotes. Quote, backtick, dollar and backslash get a
  // backslash, % is doubled so it is not read as a field code, and control characters become
  // spaces. For example, a$b%c becomes "a\$b%%c".
  std::string out = "\"";
  for (char c : host) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') out += '\\';
    if (c == '%') out += '%';
    out += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  }
  return out + "\"";
}

// Splits a DOS command line on spaces and tabs outside double quotes. The quotes themselves are
// dropped and toggle quoting, so "C:\MY APPS\X.MVA" -s gives two words. An empty pair "" gives no
// word, and an unclosed quote runs to the end.
std::vector<std::string> Words(std::string_view command) {
  std::vector<std::string> words;
  std::string current;
  bool quoted = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (!current.empty()) words.push_back(std::move(current));
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

// A word that names a file becomes its host path; any other stays.
std::string HostWord(const std::string& word) {
  DosPath path;
  // A word with none of \, / or : is not treated as a path. A word whose resolution returns
  // nonzero is likewise kept as text, converted to UTF-8.
  if (word.find_first_of("\\/:") == std::string::npos || ResolveDosPath(word, &path) != 0)
    return Utf8From1252(word);
  return path.host;
}

// `end` must already be lower case, since only `text` is lowered.
bool EndsWithNoCase(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  for (std::size_t i = 0; i < end.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[text.size() - end.size() + i])) != end[i]) return false;
  return true;
}

bool Write(const fs::path& path, const std::string& text) {
  std::error_code error;
  // A failure to create the directory is ignored here; it then shows up as ReplaceHostFile not
  // reporting kReplaced.
  fs::create_directories(path.parent_path(), error);
  return ReplaceHostFile(path.native(), text) == ReplaceResult::kReplaced;
}

std::string MenuCategory(std::string_view group) { return "X-" + MenuGroupId(group); }

}  // namespace

MenuPlaces UserMenuPlaces() {
  const std::string home = Environment("HOME");
  std::string data = Environment("XDG_DATA_HOME");
  std::string config = Environment("XDG_CONFIG_HOME");
  if (data.empty()) data = home + "/.local/share";
  if (config.empty()) config = home + "/.config";
  return {data + "/applications", data + "/desktop-directories", config + "/menus/applications-merged",
          data + "/icons/hicolor/32x32/apps"};
}

std::string MenuGroupId(std::string_view group) { return "morvane-" + Slug(group); }

std::string ExecLine(std::string_view command, const std::string& mvnrun) {
  const std::vector<std::string> words = Words(command);
  if (words.empty()) return {};
  std::string program = HostWord(words[0]);
  std::string line;
  std::size_t first_argument = 1;
  // An .mva file runs as MvnRun with the file's host path. MvnRun named directly is replaced by
  // the host MvnRun and keeps its arguments. For example, "C:\APPS\CALC.MVA x" gives "<mvnrun>"
  // "<calc host path>" "x".
  if (EndsWithNoCase(program, ".mva")) {
    line = ExecArgument(mvnrun) + " " + ExecArgument(program);
  } else if (EndsWithNoCase(program, "mvnrun.exe") || EndsWithNoCase(program, "mvnrun")) {
    line = ExecArgument(mvnrun);
  } else {
    line = "xdg-open " + ExecArgument(program);
    // Setting this to the word count makes the loop below add nothing.
    first_argument = words.size();  // xdg-open takes one file
  }
  for (std::size_t i = first_argument; i < words.size(); ++i) line += " " + ExecArgument(HostWord(words[i]));
  // The entry format escapes backslashes once more in every string value.
  std::string escaped;
  // Applied after ExecArgument, so its \$ is written to the file as \\$.
  for (char c : line) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

bool CreateMenuGroup(const MenuPlaces& places, std::string_view group) {
  const std::string id = MenuGroupId(group);
  const std::string directory =
      "[Desktop Entry]\nType=Directory\nName=" + EntryString(group) + "\n";
  const std::string menu =
      "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
      " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
      "<Menu>\n"
      "  <Name>Applications</Name>\n"
      "  <Menu>\n"
      "    <Name>" + id + "</Name>\n"
      "    <Directory>" + id + ".directory</Directory>\n"
      "    <Include><Category>" + MenuCategory(group) + "</Category></Include>\n"
      "  </Menu>\n"
      "</Menu>\n";
  // If the directory entry cannot be written, the merge menu is not attempted.
  return Write(fs::path(places.directories) / (id + ".directory"), directory) &&
         Write(fs::path(places.merged_menus) / (id + ".menu"), menu);
}

bool DeleteMenuGroup(const MenuPlaces& places, std::string_view group) {
  const std::string id = MenuGroupId(group);
  std::error_code error;
  bool removed = true;
  const std::string item_prefix = id + "--";
  // Items are found by the "id--" prefix and extension in both the entry and icon directories. A
  // directory that does not exist is skipped rather than counted as a failure.
  for (const auto& [directory, extension] : {std::pair{places.applications, ".desktop"}, std::pair{places.icons, ".png"}}) {
    if (!fs::is_directory(directory, error)) continue;
    for (const auto& entry : fs::directory_iterator(directory, error)) {
      const std::string name = entry.path().filename().native();
      if (name.compare(0, item_prefix.size(), item_prefix) == 0 && EndsWithNoCase(name, extension))
        removed = fs::remove(entry.path(), error) && removed;
    }
  }
  for (const fs::path& file : {fs::path(places.directories) / (id + ".directory"),
                               fs::path(places.merged_menus) / (id + ".menu")}) {
    // Removing a file that does not exist sets no error, so a group whose files are already gone
    // still reports success.
    fs::remove(file, error);
    removed = removed && !error;
  }
  return removed;
}

bool AddMenuItem(const MenuPlaces& places, std::string_view group, const MenuItem& item,
                 const std::string& mvnrun) {
  const std::string exec = ExecLine(item.command, mvnrun);
  if (exec.empty()) return false;
  // The name depends only on the group and title, so a second item with the same title in the
  // group replaces the first one's entry.
  const std::string name = MenuGroupId(group) + "--" + Slug(item.title);
  std::string entry = "[Desktop Entry]\nType=Application\nName=" + EntryString(item.title) + "\nExec=" + exec +
                      "\nCategories=" + MenuCategory(group) + ";\n";
  // An icon that cannot be read leaves the item with the menu's default.
  if (!item.icon.empty() && WriteMenuIcon(HostWord(item.icon), (fs::path(places.icons) / (name + ".png")).native()))
    entry += "Icon=" + name + "\n";
  return Write(fs::path(places.applications) / (name + ".desktop"), entry);
}

}  // namespace mvn
