/*
 * Connects FileImport and FileExport to their file, either a named DOS file or a record from
 * FileOpen. BeginTransfer must run first to fill TransferSource. ReadTransferData, EndImport and
 * WriteTransferData then work on the open file when one was found and on the resolved name
 * otherwise. Each step on an open file reopens it through FileSession and closes it again, and the
 * record's stored position is the state they share.
 */
#include "files/transfer_file.h"

#include "core/arguments.h"
#include "core/strings.h"
#include "files/data_file_names.h"
#include "files/file_session.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/replace_file.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kCannotRead = 1117;    // "Unable to read "%s"."
constexpr int kCannotCreate = 1119;  // "Unable to create "%s"."
constexpr int kWriteOnlyCode = 3;
constexpr int kReadOnlyCode = 4;
constexpr std::size_t kReadPiece = 65536;

}  // namespace

int BeginTransfer(const Value* file, bool writing, TransferSource& source) {
  if (file != nullptr && file->IsDataScalar() && file->type == ElementType::kAlpha) {
    const std::string name(StringText(file->string));
    // Writing resolves the name in the first directory; reading needs an existing file. A name
    // that resolves to a directory fails too.
    const auto resolved = ResolveDataFileName(name, writing ? NameSearch::kFirstDirectory : NameSearch::kExisting);
    if (!resolved || resolved->directory) return ReportError(writing ? kCannotCreate : kCannotRead, name), -1;
    source.name = resolved->full;
    source.shown = ShownFileName(*resolved);
    return 0;
  }
  // Every value other than an alpha string scalar is looked up as an open file.
  source.open_file = FindOpenFile(file);
  if (source.open_file == nullptr) return -1;
  source.shown = source.open_file->shown;
  // The shown name is set before the access checks, so a later report can name the file.
  if (writing && source.open_file->access == FileAccess::kRead) return kReadOnlyCode;
  if (!writing && source.open_file->access == FileAccess::kWrite) return kWriteOnlyCode;
  return 0;
}

std::optional<std::string> ReadTransferData(TransferSource& source, bool& too_large) {
  std::string data;
  char piece[kReadPiece];
  too_large = false;
  if (source.open_file != nullptr) {
    FileSession file;
    if (!file.Reopen(*source.open_file)) return std::nullopt;
    // Reading stops as soon as the data passes kLargestTransfer, so at most one piece more than
    // the limit is held.
    for (std::size_t got; (got = file.Read(piece, sizeof piece)) > 0;) {
      data.append(piece, got);
      if (data.size() > kLargestTransfer) return too_large = true, std::nullopt;
    }
    // The position moves only by what the import uses (EndImport).
    file.MoveTo(source.open_file->position);
    if (!file.Close()) return std::nullopt;
    return data;
  }
  OFSTRUCT of;
  const HFILE handle = OpenFile(source.name.c_str(), &of, OF_READ);
  if (handle == HFILE_ERROR) return ReportError(kCannotRead, source.shown), std::nullopt;
  // A zero or error result ends the loop, so a read error keeps the bytes read before it.
  for (UINT got; (got = _lread(handle, piece, sizeof piece)) > 0 && got != static_cast<UINT>(HFILE_ERROR);) {
    data.append(piece, got);
    if (data.size() > kLargestTransfer) break;
  }
  _lclose(handle);
  if (data.size() > kLargestTransfer) return too_large = true, std::nullopt;
  return data;
}

bool EndImport(TransferSource& source, std::size_t consumed) {
  if (source.open_file == nullptr) return true;
  FileSession file;
  if (!file.Reopen(*source.open_file)) return false;
  // With a stored position of 100 and 40 bytes consumed, the file is left at 140.
  file.MoveTo(source.open_file->position + static_cast<std::int64_t>(consumed));
  return file.Close();
}

bool WriteTransferData(TransferSource& source, const std::string& bytes, bool& short_write) {
  short_write = false;
  if (source.open_file != nullptr) {
    FileSession file;
    if (!file.Reopen(*source.open_file)) return false;
    // An open file is written at its current position.
    short_write = !file.Write(bytes.data(), bytes.size());
    return file.Close() && !short_write;
  }
  // The old file stays as it was on either failure.
  switch (DosReplaceFile(source.name.c_str(), bytes)) {
    case ReplaceResult::kReplaced: return true;
    case ReplaceResult::kNotCreated: return ReportFailure(kCannotCreate, source.shown);
    case ReplaceResult::kNotWritten: break;
  }
  short_write = true;
  return false;
}

}  // namespace mvn
