// The runtime's side of custom control libraries: the versioned table of
// window-system routines a library loaded by EXTERNAL ... CUSTOMCONTROLS is
// given (the library includes and links nothing of ours; its own copy of
// the table's layout must be of the same version), and its unloading.
#pragma once

namespace mvn {

// Hands loaded custom control libraries the table, and tells them before
// they are unloaded.
void InstallCustomControlHost();

}  // namespace mvn
