// The options dialog: the destination directory and up to four optional
// parts, with the space they need. Continue checks the destination's free
// space and creates the directory (one level).
#pragma once

#include <string>
#include <string_view>

#include "install/installer.h"

// Control numbers of the dialog.
enum : int {
  kOptionsLine1 = 100,
  kOptionsDestinationLabel = 101,
  kOptionsDestination = 200,
  kOptionsFirstCheckBox = 201,  // 201 to 204 belong to options 1 to 4
  kOptionsTotal = 206,
};

// The script's format for the total ("dialog.diskkfmt") with its "%d"
// replaced by the kilobytes: only the first "%d" is filled in and "%%" is
// "%"; any other "%" stays as written, since the format comes from the
// script.
std::string FormatKilobytes(std::string_view format, unsigned kilobytes);

// Runs the dialog until the user chose a usable destination (true, with
// the destination in installer.paths) or cancelled (false).
bool RunOptionsDialog(Installer& installer);
