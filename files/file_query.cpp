// FileQ and FileMakeName: information about files by name, and names of
// files that do not exist yet.
#include <cstdio>
#include <string>

#include "core/arguments.h"
#include "core/strings.h"
#include "files/data_file_names.h"
#include "files/file_routines.h"
#include "library/date_clock.h"
#include "platform/kernel/dos_file.h"
#include "platform/kernel/file_time.h"
#include "runtime/reporting.h"
#include "runtime/runtime_state.h"

namespace mvn {
namespace {

enum Message : int {
  kNoUniqueName = 1120,
  kMakeNameSyntax = 1121,  // "Syntax: as = FileMakeName [ (asDirName) ]"
  kUnknownAction = 1122,
  kNoInformation = 1123,
  kNoFileTime = 1124,
  kInvalidName = 1093,
};

// The switch matches the action exactly, so a combination such as 3 is reported as an unknown
// action.
enum QueryAction : int { kExists = 1, kDirectory = 2, kSize = 4, kDateTime = 8, kName = 16384 };

// Temporary names cycle through counter values 1 to 9999.
constexpr int kLastTempNumber = 9999;

// A trailing backslash names the directory itself, except in a drive root.
std::string WithoutTrailingSeparator(std::string name) {
  // So "C:\data\" becomes "C:\data", while "C:\" and a lone "\" are kept.
  const bool drive_root = name.size() == 3 && name[1] == ':';
  if (!drive_root && name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  return name;
}

// Opens the file for reading; HFILE_ERROR when it cannot be.
HFILE OpenForQuery(const std::optional<DataFileName>& file) {
  // An unresolved name, a missing file and a directory all give HFILE_ERROR, so size and date-time
  // report no information for them.
  if (!file || !file->exists || file->directory) return HFILE_ERROR;
  OFSTRUCT of;
  return OpenFile(file->full.c_str(), &of, OF_READ);
}

bool FileSize(const std::optional<DataFileName>& file, const std::string& shown, Value* result) {
  const HFILE handle = OpenForQuery(file);
  if (handle == HFILE_ERROR) return ReportFailure(kNoInformation, shown);
  // The size is the offset of the end, found by seeking with origin 2; the handle is closed before
  // the result is checked.
  const LONG size = _llseek(handle, 0, 2);
  _lclose(handle);
  if (size == HFILE_ERROR) return ReportFailure(kNoInformation, shown);
  result->SetInteger(size);
  return true;
}

bool FileDateTime(const std::optional<DataFileName>& file, const std::string& shown, Value* result) {
  const HFILE handle = OpenForQuery(file);
  if (handle == HFILE_ERROR) return ReportFailure(kNoFileTime, shown);
  WORD date = 0;
  WORD time = 0;
  const unsigned failed = DosGetFileTime(handle, &date, &time);
  _lclose(handle);
  if (failed) return ReportFailure(kNoFileTime, shown);
  // Time goes in the high 16 bits and date in the low: time 0x1234 and date 0x5678 give
  // 0x12345678.
  const DateTimePayload stamp = DateTimeFromFileStamp(static_cast<std::uint32_t>(time) << 16 | date);
  result->SetDateTime(stamp.day, stamp.second);
  return true;
}

}  // namespace

// rs = FileQ(asFileName, rsAction)
bool FileQueryCall(const BuiltinCall& call) {
  if (!ExpectString(call.Parameter(0))) return false;
  const auto action = GetShort(call.Parameter(1));
  if (!action) return false;
  std::string name(StringText(call.Parameter(0)->string));
  if (*action == kDirectory) name = WithoutTrailingSeparator(name);
  // Only the name action searches for the directory holding the file; every other action looks in
  // the first directory only.
  const auto file = ResolveDataFileName(name, *action == kName ? NameSearch::kExisting : NameSearch::kFirstDirectory);
  const std::string shown = file ? ShownFileName(*file) : name;
  Value* result = call.result;
  switch (*action) {
    case kExists:
      // A directory does not count as an existing file.
      result->SetInteger(file && file->exists && !file->directory ? 1 : 0);
      return true;
    case kDirectory:
      result->SetInteger(file && file->directory ? 1 : 0);
      return true;
    case kSize:
      return FileSize(file, shown, result);
    case kDateTime:
      return FileDateTime(file, shown, result);
    case kName:
      if (!file) return ReportFailure(kInvalidName, name);
      // The name is returned even when no file exists, falling back to the first directory that
      // resolves.
      return SetString(*result, shown.c_str(), static_cast<int>(shown.size()));
    default:
      return ReportFailure(kUnknownAction, *action);
  }
}

// as = FileMakeName [(asDirName)]
bool FileMakeNameCall(const BuiltinCall& call) {
  // The counter lives as long as the process: two calls in a row give two
  // names even when neither file is made.
  static int counter = 1;
  // At most one argument, a directory list that replaces _LoadDir.
  if (call.parameters > 1 || call.modifiers != 0) return ReportFailure(kMakeNameSyntax);
  std::string directories = Runtime().search_path;
  if (const Value* given = call.Parameter(0)) {
    if (!ExpectString(given)) return ReportFailure(kMakeNameSyntax);
    directories = std::string(StringText(given->string));
  }
  // Up to 9998 tries, each taking the next counter value and wrapping from 9999 to 1; a counter at
  // 9999 formats 9999 and then moves to 1.
  for (int attempt = 1; attempt < kLastTempNumber; ++attempt) {
    char name[16];
    // snprintf keeps the name within 16 bytes, cutting off anything longer.
    std::snprintf(name, sizeof name, std::string(kTempFileFormat).c_str(), counter);
    counter = counter == kLastTempNumber ? 1 : counter + 1;
    const auto file = ResolveNameIn(name, directories, NameSearch::kFirstDirectory);
    // When no entry of the list resolves, the search ends at once with kNoUniqueName.
    if (!file) break;
    // The first candidate that is neither a file nor a directory is returned, but the file is not
    // created.
    if (!file->exists && !file->directory) {
      const std::string shown = ShownFileName(*file);
      return SetString(*call.result, shown.c_str(), static_cast<int>(shown.size()));
    }
  }
  return ReportFailure(kNoUniqueName);
}

}  // namespace mvn
