// The paths the script names, checked before anything is written: file
// groups go inside the destination or library directory, sources stay on
// their disks, INI files are plain names (they live beside WIN.INI) and the
// library directory is a plain name below the Windows directory.
#pragma once

#include <optional>
#include <string>

#include "install/install_script.h"

// The first path of the script that leads out of where it belongs, or
// nothing when every one is in place.
std::optional<std::string> FirstEscapingPath(const ScriptImage& script);
