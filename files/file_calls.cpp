/*
 * Wires the file built-ins into the interpreter: RegisterFileCalls registers a procedure id range
 * and a function id range, and each range's dispatcher switches on call.id to its handler. The
 * handlers here find the open file's record by number, reopen it through a FileSession, act on its
 * position or size, and close it again, returning false if any step fails. FileClose instead
 * destroys the file's tool window, and FileDelete works by name rather than by number.
 */
#include "files/file_calls.h"

#include <cstdint>

#include "core/arguments.h"
#include "core/builtins.h"
#include "core/strings.h"
#include "files/data_file_names.h"
#include "files/file_routines.h"
#include "files/file_session.h"
#include "files/file_tool.h"
#include "platform/kernel/dos_directory.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_calls.h"
#include "tools/framework/tool_registry.h"

namespace mvn {
namespace {

enum Message : int {
  kSeekSyntax = 1115,        // "Syntax: FileSeek(rsFileNum, rsNBytes [, rsFrom])"
  kSeekBeforeStart = 1116,   // "Unable to FileSeek to before the beginning of the file."
  kCannotDelete = 1118,      // "Unable to delete "%s"."
};

// Built-in ids: procedures and functions have separate id spaces.
enum ProcedureId : int {
  // RegisterFileCalls passes only kFileCloseId and kFileWriteId, so a new procedure id belongs
  // inside that run, with a case in FileProcedure.
  kFileCloseId = 100,
  kFileDeleteId = 101,
  kFileExportId = 102,
  kFileImportId = 103,
  kFileOpenId = 104,
  kFileReadId = 105,
  kFileSeekId = 106,
  kFileWriteId = 107,
};
enum FunctionId : int { kFileEofId = 100, kFileMakeNameId = 101, kFilePosId = 102, kFileQId = 103, kFileQUniqueId = 104 };

enum SeekOrigin : int { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

// Fails with no message when no file tool has that number; otherwise the tool window is destroyed.
bool CloseFile(const BuiltinCall& call) {
  const HWND tool = FindFileTool(call.Parameter(0));
  if (tool == 0) return false;
  DestroyWindow(tool);
  return true;
}

// FileSeek(rsFileNum, rsNBytes [, rsFrom])
bool SeekFile(const BuiltinCall& call) {
  if (call.parameters < 2 || call.parameters > 3 || call.modifiers != 0) return ReportFailure(kSeekSyntax);
  FileRecord* record = FindOpenFile(call.Parameter(0));
  if (record == nullptr) return false;
  const auto bytes = GetLong(call.Parameter(1));
  if (!bytes) return ReportFailure(kSeekSyntax);
  int from = kFromStart;
  if (const Value* given = call.Parameter(2)) {
    const auto checked = GetRangedInt(given, kFromStart, kFromEnd, "rsFrom");
    if (!checked) return ReportFailure(kSeekSyntax);
    from = *checked;
  }
  FileSession file;
  if (!file.Reopen(*record)) return false;
  // The base is 0, the current position or the size. For example, rsFrom 2 on a 100-byte file with
  // rsNBytes -10 gives 90, while -200 gives -100 and is refused.
  std::int64_t base = 0;
  if (from == kFromCurrent) base = file.position();
  if (from == kFromEnd) base = file.Size();
  const std::int64_t target = base + *bytes;
  // The stored position stays when the move is refused.
  if (target < 0 || !file.MoveTo(target)) return ReportFailure(kSeekBeforeStart);
  // The seek succeeds only if closing the session also succeeds.
  return file.Close();
}

// rs = FileEOF(rsFileNum): 1 at or past the end.
bool AtEndOfFile(const BuiltinCall& call) {
  FileRecord* record = FindOpenFile(call.Parameter(0));
  if (record == nullptr) return false;
  FileSession file;
  if (!file.Reopen(*record)) return false;
  const bool at_end = file.position() >= file.Size();
  if (!file.Close()) return false;
  call.result->SetInteger(at_end ? 1 : 0);
  return true;
}

// rs = FilePos(rsFileNum)
bool FilePosition(const BuiltinCall& call) {
  FileRecord* record = FindOpenFile(call.Parameter(0));
  if (record == nullptr) return false;
  FileSession file;
  // Returns false without a result if reopening or closing fails; the value given is the record's
  // stored position.
  if (!file.Reopen(*record) || !file.Close()) return false;
  call.result->SetInteger(record->position);
  return true;
}

// FileDelete(asFileName): in the first directory of _LoadDir.
bool DeleteFile(const BuiltinCall& call) {
  if (!ExpectString(call.Parameter(0))) return false;
  const std::string name(StringText(call.Parameter(0)->string));
  // Only the first directory of the list is tried, even when a later one holds the name. The
  // message shows the raw name if it cannot be resolved, else the lower-case full name.
  const auto file = ResolveDataFileName(name, NameSearch::kFirstDirectory);
  if (!file) return ReportFailure(kCannotDelete, name);
  if (DosDelete(file->full.c_str()) != 0) return ReportFailure(kCannotDelete, ShownFileName(*file));
  return true;
}

bool FileProcedure(const BuiltinCall& call) {
  switch (call.id) {
    case kFileCloseId: return CloseFile(call);
    case kFileDeleteId: return DeleteFile(call);
    case kFileExportId: return FileExportCall(call);
    case kFileImportId: return FileImportCall(call);
    case kFileOpenId: return FileOpenCall(call);
    case kFileReadId: return FileReadCall(call);
    case kFileSeekId: return SeekFile(call);
    case kFileWriteId: return FileWriteCall(call);
    default: return false;
  }
}

bool FileFunction(const BuiltinCall& call) {
  switch (call.id) {
    case kFileEofId: return AtEndOfFile(call);
    case kFileMakeNameId: return FileMakeNameCall(call);
    case kFilePosId: return FilePosition(call);
    case kFileQId: return FileQueryCall(call);
    // FileQUnique is answered by the shared tool-number call for the file kind.
    case kFileQUniqueId: return UniqueToolNumberCall(call, kKindFile);
    default: return false;
  }
}

}  // namespace

void RegisterFileCalls() {
  RegisterBuiltins(kFileCloseId, kFileWriteId, FileProcedure, BuiltinKind::kProcedure);
  RegisterBuiltins(kFileEofId, kFileQUniqueId, FileFunction, BuiltinKind::kFunction);
}

}  // namespace mvn
