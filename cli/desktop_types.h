// File types of the extensions registered for MvnRun in WIN.INI
// [Extensions] ("mva=C:\MORVANE\MVNRUN.EXE ^.mva"), for the freedesktop
// side: a shared-mime-info type for each (application/x-morvane-app for
// .mva, application/x-morvane-EXT with a glob for the others) and MvnRun's
// desktop entry as their default application.
#pragma once

#include <string>
#include <vector>

namespace mvn {

// The desktop entry that runs MvnRun (installed with it).
inline constexpr char kMvnRunDesktopEntry[] = "morvane-mvnrun.desktop";

struct TypePlaces {
  std::string mime_packages;  // $XDG_DATA_HOME/mime/packages
  std::string mimeapps;       // $XDG_CONFIG_HOME/mimeapps.list
};
TypePlaces UserTypePlaces();

// The extensions (lower case) whose [Extensions] entry runs MvnRun.
std::vector<std::string> MvnRunExtensions();

// The mime type of an extension.
std::string MorvaneMimeType(const std::string& extension);

// Writes the types of `extensions` (replacing what an earlier call wrote)
// and makes MvnRun their default application; false when a file cannot be
// written. Nothing is written for no extensions.
bool RegisterMorvaneTypes(const TypePlaces& places, const std::vector<std::string>& extensions);

}  // namespace mvn
