// One run of the installer, from finding install.inf to the completion
// message.
#pragma once

#include <string>

// Exit statuses of install.
enum InstallExit : int {
  kInstallDone = 0,      // installed, or the user chose to stop
  kInstallFailed = 1,    // no usable install.inf, or a directory could not be made
  kInstallUsage = 2,     // unusable command line
  kInstallNoPerson = 3,  // a run without a person met a question no answer was left for
};

// Runs the installer; `program_directory` is searched for install.inf
// after the current directory.
InstallExit RunInstaller(const std::string& program_directory);
