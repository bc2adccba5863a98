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

// Program Manager commands are text: a group name, command or icon file
// with "[", "]", "(", ")", "," or a double quote, or a title with "[", "]"
// or a double quote, would end its command early and start another of the
// script's making; and an [Extensions] extension is a WIN.INI key of
// letters and digits. The first such text, or nothing.
std::optional<std::string> FirstBrokenCommandText(const ScriptImage& script);
