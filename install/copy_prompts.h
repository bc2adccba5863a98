// The questions asked while copying: the disk prompt, when a source is not
// there, and the copy error dialog. In a run without a person, each needs
// an answer from the answers file; without one the copying stops.
#pragma once

#include <string>

#include "install/installer.h"

enum class DiskAnswer { kRetry, kCancel, kNoPerson };
// Asks for the disk of `letter` (its [disks] label is shown) with the
// source directory to edit; Retry stores the new source directory.
DiskAnswer AskForDisk(Installer& installer, char letter);

enum class CopyErrorChoice { kRetry, kSkip, kExit, kNoPerson };
// Shows the error text for the code and file; Exit is confirmed first.
CopyErrorChoice AskAboutCopyError(const Installer& installer, unsigned code, const std::string& file);
