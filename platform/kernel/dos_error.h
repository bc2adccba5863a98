// DOS error codes for host errors.
#pragma once

#include <string>

// The DOS code of an errno value from an operation on `hostPath`: a missing
// file is 2 (file not found), or 3 (path not found) when its directory is
// missing too.
unsigned DosErrorFromErrno(int error, const std::string& hostPath);
