// File dates and times packed the DOS way, in local time:
//   date = (year - 1980) << 9 | month << 5 | day
//   time = hour << 11 | minute << 5 | seconds / 2
#pragma once

#include <ctime>

#include "platform/kernel/dos_file.h"
#include "platform/win_types.h"

struct DosDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

WORD DosPackDate(const DosDateTime& t);
WORD DosPackTime(const DosDateTime& t);
DosDateTime DosUnpack(WORD date, WORD time);

// A host time as packed DOS date and time; times before 1980 give
// 1 January 1980 and times after 2107 give the last moment DOS can hold.
void DosPackHostTime(std::time_t t, WORD* date, WORD* time);

// The last-write date and time of an open file; 0 or a DOS error code.
unsigned DosGetFileTime(HFILE file, WORD* date, WORD* time);
unsigned DosSetFileTime(HFILE file, WORD date, WORD time);
