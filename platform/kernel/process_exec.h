// Starting another program, as WinExec does, without a shell.
//
// The command line is split at blanks; double quotes group blanks into one
// argument and are removed; backslashes are ordinary characters (they are
// DOS path separators). The first argument names the program: a name with a
// drive or directory is mapped by dos_path.h; a bare name is looked up,
// without regard to case, in the current DOS directory, the running
// program's directory and the directories of PATH. A ".exe" or ".com"
// extension may be left off on disk. The program starts in the current DOS
// directory and is not waited for. Arguments are passed as UTF-8 and are
// not mapped as file names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

// Values below 32 report why the program did not start, as WinExec does.
constexpr UINT kExecFileNotFound = 2;
constexpr UINT kExecPathNotFound = 3;
constexpr UINT kExecInvalidProgram = 11;
// The value of a started program (there is no instance handle to give).
constexpr UINT kExecStarted = 33;

// The show command is accepted for compatibility; the started program
// decides how to show itself.
UINT WinExec(const char* commandLine, UINT showCommand);

std::vector<std::string> SplitCommandLine(std::string_view commandLine);
