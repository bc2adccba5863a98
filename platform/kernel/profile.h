// Profile strings: WIN.INI and private INI files (rules in ini_document.h).
//
// WIN.INI is $XDG_CONFIG_HOME/morvane/win.ini (~/.config/morvane/win.ini when
// XDG_CONFIG_HOME is not set), or the file named by MORVANE_WIN_INI, or the
// one set by SetWinIniPath. A private INI name without a drive or directory
// lives beside WIN.INI, as private profiles live in the Windows directory;
// any other name is a DOS or native path (dos_path.h).
//
// Reading: a missing file, section or key gives the default (NULL counts as
// ""). The result is cut to size - 1 bytes and NUL-terminated; the return
// value is the number of bytes copied. A NULL key lists the key names of the
// section, a NULL section the section names: each name NUL-terminated and
// the list ended by a second NUL; when the list does not fit, it is cut and
// still ends in two NULs, and size - 2 is returned.
//
// Writing: a string sets the entry, creating the file and the section when
// needed; a NULL value deletes the key; a NULL key deletes the section. The
// file is replaced atomically (a temporary file renamed over it), and the
// lines not concerned are kept byte for byte. Returns FALSE when the file
// could not be written.
#pragma once

#include <string>

#include "platform/win_types.h"

int GetProfileString(const char* section, const char* key, const char* defaultValue,
                     char* buffer, int size);
// The value's leading decimal digits as a number; a key whose value does not
// start with a digit gives 0, a missing key the default.
UINT GetProfileInt(const char* section, const char* key, int defaultValue);
BOOL WriteProfileString(const char* section, const char* key, const char* value);

int GetPrivateProfileString(const char* section, const char* key, const char* defaultValue,
                            char* buffer, int size, const char* fileName);
UINT GetPrivateProfileInt(const char* section, const char* key, int defaultValue,
                          const char* fileName);
BOOL WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const char* fileName);

// The host path of WIN.INI in use; an empty path goes back to the default.
std::string WinIniPath();
void SetWinIniPath(const std::string& hostPath);
