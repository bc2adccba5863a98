// Path specs of the script: "X:rest" names a file or directory through the
// drive character X ("L" the library directory, or the destination when
// there is none; "0" the destination; any other character the [disks]
// entry of that letter); a spec without one is used as it stands.
//
// The script and the user name places inside the destination and the
// disks, so a spec that would lead out of them (a ".." component, or an
// absolute path where a relative one belongs) is refused before anything
// is written.
#pragma once

#include <string>
#include <string_view>

#include "install/install_script.h"

struct InstallPaths {
  std::string source;       // where the disks are read from
  std::string destination;  // the directory the user chose
  std::string library;      // the runtime library directory, or empty
};

// Joins a directory and a rest with a backslash, unless the rest is empty or
// the directory already ends in "\", "/" or ":".
std::string JoinDosPath(std::string_view directory, std::string_view rest);

// The directory a disk letter stands for (field 1 of its [disks] entry): an
// absolute path as it stands; an empty path or one beginning with "." is
// the source directory with that path appended (less its leading "./" or
// ".\"), unless the source directory already holds it. False when the
// letter has no entry.
bool DiskDirectory(const ScriptImage& script, const InstallPaths& paths, char letter,
                   std::string* directory);

// The path with its drive letter expanded to the disk's or destination's
// directory; a drive letter without a [disks] entry leaves it as it is.
std::string ExpandPathSpec(const ScriptImage& script, const InstallPaths& paths, std::string_view spec);

// A relative path that stays below where it starts: no drive, no leading
// separator and no ".." component.
bool IsRelativeBelow(std::string_view path);
// A path with no ".." component.
bool HasNoParentStep(std::string_view path);
// A spec that names a place inside the destination or library directory
// ("0:" or "L:" and a relative path below it).
bool IsInstalledSpec(std::string_view spec);
// A spec of files to read: a drive character and a relative path below it,
// or a spec without one that has no ".." component.
bool IsSourceSpec(std::string_view spec);
