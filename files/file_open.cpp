// FileOpen: binds a number to a file and an access mode.
#include <utility>

#include "core/arguments.h"
#include "core/strings.h"
#include "files/data_file_names.h"
#include "files/file_routines.h"
#include "files/file_tool.h"
#include "platform/kernel/dos_file.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int {
  kCloseFailed = 1087,  // "Error detected when closing a file."
  kInUse = 1092,        // "File %d is already in use."
  kInvalidName = 1093,
  kNotFound = 1094,
  kCannotOpen = 1095,
  kNoTool = 1096,       // "Unable to open file."
  kSyntax = 1097,
};

enum OpenMode : int { kModeRead = 1, kModeWrite = 2, kModeReadWrite = 3, kModeAppend = 4 };

// Write and append both fall to the default and give kWrite access.
FileAccess AccessOf(int mode) {
  switch (mode) {
    case kModeRead: return FileAccess::kRead;
    case kModeReadWrite: return FileAccess::kReadWrite;
    default: return FileAccess::kWrite;
  }
}

// Write always adds OF_CREATE, which with OpenFile also empties an existing file; append adds
// OF_CREATE only when the file is absent.
UINT OpenStyle(int mode, bool exists) {
  switch (mode) {
    case kModeRead: return OF_READ;
    case kModeWrite: return OF_WRITE | OF_CREATE;
    case kModeReadWrite: return OF_READWRITE;
    default: return exists ? OF_WRITE : OF_WRITE | OF_CREATE;  // _Append keeps what is there
  }
}

}  // namespace

// FileOpen(rsFileNum, asFileName [, rsOpenMode])
bool FileOpenCall(const BuiltinCall& call) {
  if (call.parameters < 2 || call.parameters > 3 || call.modifiers != 0) return ReportFailure(kSyntax);
  // File numbers run from 1 to kLastFileNumber; a number already bound to a file tool in the
  // workspace is refused below with kInUse.
  const auto number = GetRangedInt(call.Parameter(0), 1, kLastFileNumber, "File number");
  if (!number || !ExpectString(call.Parameter(1))) return ReportFailure(kSyntax);
  int mode = kModeRead;
  if (const Value* given = call.Parameter(2)) {
    const auto checked = GetRangedInt(given, kModeRead, kModeAppend, "rsOpenMode");
    if (!checked) return ReportFailure(kSyntax);
    mode = *checked;
  }
  if (FindTool(kKindFile, *number, ToolWorkspace())) return ReportFailure(kInUse, *number);

  const std::string name(StringText(call.Parameter(1)->string));
  const bool writing = mode == kModeWrite || mode == kModeAppend;
  // Writing modes look only in the first directory, so a new file lands there; read and read-write
  // take the first directory holding the name.
  const auto resolved = ResolveDataFileName(name, writing ? NameSearch::kFirstDirectory : NameSearch::kExisting);
  if (!resolved || resolved->directory) return ReportFailure(kInvalidName, name);
  const std::string shown = ShownFileName(*resolved);
  // Only read mode demands an existing file here; read-write on a missing file fails in OpenFile
  // and gives kCannotOpen.
  if (mode == kModeRead && !resolved->exists) return ReportFailure(kNotFound, shown);

  OFSTRUCT of;
  // The file is opened only to test access and, for append, to find its end with _llseek origin 2.
  // It is closed at once, and the record keeps the start position and the path that OpenFile
  // filled in.
  const HFILE file = OpenFile(resolved->full.c_str(), &of, OpenStyle(mode, resolved->exists));
  if (file == HFILE_ERROR) return ReportFailure(kCannotOpen, shown);
  std::int32_t position = 0;
  if (mode == kModeAppend) {
    const LONG end = _llseek(file, 0, 2);
    // A failed seek leaves an append starting at 0.
    position = end == HFILE_ERROR ? 0 : end;
  }
  if (_lclose(file) != 0) return ReportFailure(kCloseFailed);

  FileRecord record{AccessOf(mode), position, of.szPathName, shown};
  if (!CreateFileTool(*number, std::move(record))) return ReportFailure(kNoTool);
  return true;
}

}  // namespace mvn
