// Listing a directory by a DOS name pattern: find first and find next.
//
// The pattern's last component may hold the wildcards "?" and "*", matched
// without regard to case, separately against the part of the name before
// its last period and the part after it (a name without a period has an
// empty extension; a leading period does not start an extension):
//   "*" matches any run of characters within its part, so "*" alone
//       matches only names without an extension and "*.*" matches all;
//   "?" matches one character, or nothing at the end of its part, so
//       "ab?" matches "ab" and "abc" but "a?c" does not match "ac".
// Names are the host names in Windows-1252 and of any length; host names
// without a Windows-1252 form are not listed. Entries come in byte order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

constexpr BYTE _A_NORMAL = 0x00;
constexpr BYTE _A_RDONLY = 0x01;
constexpr BYTE _A_HIDDEN = 0x02;  // names starting with a period
constexpr BYTE _A_SYSTEM = 0x04;  // never set
constexpr BYTE _A_VOLID = 0x08;   // never set
constexpr BYTE _A_SUBDIR = 0x10;
constexpr BYTE _A_ARCH = 0x20;    // never set

struct DosFileInfo {
  std::string name;
  BYTE attrib = 0;
  WORD wr_time = 0;
  WORD wr_date = 0;
  DWORD size = 0;  // files of 4 GB and more show 0xFFFFFFFF
};

// The state of one listing; `found` is the entry just found.
struct DosFindData {
  DosFileInfo found;
  std::vector<DosFileInfo> rest;  // the entries still to come, last first
};

// Starts a listing. Hidden entries and directories (with "." and ".."
// outside a drive root) are listed only when their attribute bits are asked
// for. Returns 0 with the first entry, kDosPathNotFound when the directory
// does not exist, or kDosFileNotFound when nothing matches.
unsigned DosFindFirst(const char* pattern, unsigned attributes, DosFindData* data);
// The next entry, or kDosNoMoreFiles.
unsigned DosFindNext(DosFindData* data);

bool DosWildcardMatch(std::string_view pattern, std::string_view name);
