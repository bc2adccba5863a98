/*
 * Registers file types for the extensions WIN.INI assigns to MvnRun. MvnRunExtensions lists the
 * [Extensions] keys and keeps those whose program's file name is mvnrun or mvnrun.exe.
 * RegisterMorvaneTypes then writes one shared-mime-info package holding a type and glob per
 * extension. It also names MvnRun's desktop entry for each type in mimeapps.list. UserTypePlaces
 * gives both paths from the XDG variables or their defaults below HOME.
 */
#include "cli/desktop_types.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/kernel/profile.h"
#include "platform/kernel/replace_file.h"

namespace mvn {

namespace {

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? value : std::string();
}

// Accepts 1 to 16 letters or digits, so the extension can go into the mime type, the XML text and
// the glob without escaping.
bool IsPlainExtension(const std::string& extension) {
  return !extension.empty() && extension.size() <= 16 &&
         std::all_of(extension.begin(), extension.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

TypePlaces UserTypePlaces() {
  const std::string home = Environment("HOME");
  std::string data = Environment("XDG_DATA_HOME");
  std::string config = Environment("XDG_CONFIG_HOME");
  if (data.empty()) data = home + "/.local/share";
  if (config.empty()) config = home + "/.config";
  return {data + "/mime/packages", config + "/mimeapps.list"};
}

std::vector<std::string> MvnRunExtensions() {
  char keys[4096];
  // With a null key the key names are returned one after another, each terminated by a NUL, and
  // the loop stops at an empty name. Keys beyond the 4096-byte buffer are not seen.
  GetProfileString("Extensions", nullptr, "", keys, sizeof keys);
  std::vector<std::string> extensions;
  for (const char* key = keys; *key != '\0'; key += std::strlen(key) + 1) {
    char value[256];
    GetProfileString("Extensions", key, "", value, sizeof value);
    // "program ^.ext": the program is MvnRun when its name says so.
    std::string program = Lower(value);
    // For example, "C:\MORVANE\MVNRUN.EXE ^.mva" lowers and cuts to "c:\morvane\mvnrun.exe",
    // giving the name "mvnrun.exe". Without " ^." or a separator the whole text is used, since
    // npos + 1 wraps to 0.
    program = program.substr(0, program.find(" ^."));
    const std::string name = program.substr(program.find_last_of("\\/:") + 1);
    if ((name == "mvnrun" || name == "mvnrun.exe") && IsPlainExtension(key)) extensions.push_back(Lower(key));
  }
  return extensions;
}

std::string MorvaneMimeType(const std::string& extension) {
  // "mva" becomes application/x-morvane-app, and "txt" becomes application/x-morvane-txt.
  return extension == "mva" ? "application/x-morvane-app" : "application/x-morvane-" + extension;
}

bool RegisterMorvaneTypes(const TypePlaces& places, const std::vector<std::string>& extensions) {
  // Returning before writing leaves any package file from an earlier call in place.
  if (extensions.empty()) return true;
  std::string xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
  for (const std::string& extension : extensions)
    xml += "  <mime-type type=\"" + MorvaneMimeType(extension) + "\">\n    <comment>Morvane ." + extension +
           " file</comment>\n    <glob pattern=\"*." + extension + "\"/>\n  </mime-type>\n";
  xml += "</mime-info>\n";
  std::error_code error;
  std::filesystem::create_directories(places.mime_packages, error);
  // The package has a fixed name and is replaced whole, so it holds exactly the extensions of this
  // call.
  if (ReplaceHostFile(places.mime_packages + "/morvane-extensions.xml", xml) != ReplaceResult::kReplaced) return false;
  std::filesystem::create_directories(std::filesystem::path(places.mimeapps).parent_path(), error);
  for (const std::string& extension : extensions) {
    const std::string type = MorvaneMimeType(extension);
    // Each type goes into both sections, the second as a ";"-terminated list. The first failure
    // returns false, leaving entries for earlier types already written.
    if (!WritePrivateProfileString("Default Applications", type.c_str(), kMvnRunDesktopEntry, places.mimeapps.c_str()) ||
        !WritePrivateProfileString("Added Associations", type.c_str(), (std::string(kMvnRunDesktopEntry) + ";").c_str(),
                                   places.mimeapps.c_str()))
      return false;
  }
  return true;
}

}  // namespace mvn
