/*
 * Converts between packed DOS date and time words, DosDateTime and host times, and reads or sets
 * the modification time of handles that IsDosFileHandle accepts.
 */
#include "platform/kernel/file_time.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/kernel/dos_path.h"

WORD DosPackDate(const DosDateTime& t) {
  return static_cast<WORD>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

WORD DosPackTime(const DosDateTime& t) {
  // Seconds are stored in two-second steps, so 59 seconds packs as 29 and unpacks as 58.
  return static_cast<WORD>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

DosDateTime DosUnpack(WORD date, WORD time) {
  DosDateTime t;
  t.year = 1980 + (date >> 9);
  t.month = (date >> 5) & 0x0F;
  t.day = date & 0x1F;
  t.hour = time >> 11;
  t.minute = (time >> 5) & 0x3F;
  t.second = (time & 0x1F) * 2;
  return t;
}

void DosPackHostTime(std::time_t when, WORD* date, WORD* time) {
  std::tm tm{};
  localtime_r(&when, &tm);
  DosDateTime t{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
  // Clamps to what the packed form holds: year 1979 gives the defaults, 1 January 1980 00:00:00.
  // The year field has 7 bits (1980 + 127 = 2107), so later years give its last value.
  if (t.year < 1980) t = DosDateTime{};
  if (t.year > 2107) t = DosDateTime{2107, 12, 31, 23, 59, 58};
  *date = DosPackDate(t);
  *time = DosPackTime(t);
}

unsigned DosGetFileTime(HFILE file, WORD* date, WORD* time) {
  struct stat st;
  if (!IsDosFileHandle(file) || fstat(file, &st) != 0) return kDosAccessDenied;
  DosPackHostTime(st.st_mtime, date, time);
  return 0;
}

unsigned DosSetFileTime(HFILE file, WORD date, WORD time) {
  if (!IsDosFileHandle(file)) return kDosAccessDenied;
  DosDateTime t = DosUnpack(date, time);
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  tm.tm_isdst = -1;
  std::time_t when = mktime(&tm);
  if (when == -1) return kDosAccessDenied;
  // UTIME_OMIT leaves the access time alone; only the modification time is set, in whole seconds.
  struct timespec times[2] = {{0, UTIME_OMIT}, {when, 0}};
  return futimens(file, times) == 0 ? 0 : kDosAccessDenied;
}
