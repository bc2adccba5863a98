// How FileImport and FileExport reach their file: by name, or by the number
// of a file FileOpen opened. An import reads the bytes from the file's
// position to its end and, for an open file, stores the position after the
// data it used. An export by name replaces the whole file at once (never a
// half-written file); an export to an open file writes at its position.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/value.h"
#include "files/file_tool.h"

namespace mvn {

struct TransferSource {
  FileRecord* open_file = nullptr;  // by number
  std::string name;                 // by name: the full DOS name
  std::string shown;
};

// The file argument: a string names a file, a number an open file.
// Returns 0 on success, 3 when a write-only file would be read (import) or
// 4 when a read-only file would be written (export), -1 after a reported
// failure.
int BeginTransfer(const Value* file, bool writing, TransferSource& source);

// Imports hold the file's bytes in memory; a larger file is refused.
inline constexpr std::size_t kLargestTransfer = std::size_t{256} << 20;

// The bytes from the position to the end of the file; nothing after
// reporting (1117 "Unable to read "%s"." for a named file, the reopen
// failure for an open one) or, with `too_large` set, for a file of more
// than kLargestTransfer bytes.
std::optional<std::string> ReadTransferData(TransferSource& source, bool& too_large);
// An open file's position moves past the bytes the import used.
bool EndImport(TransferSource& source, std::size_t consumed);

// Writes the export; false when it could not be written (reported: 1119
// "Unable to create "%s"." for a named file, the reopen failure for an
// open one) or, with `short_write` set, when not every byte was written.
bool WriteTransferData(TransferSource& source, const std::string& bytes, bool& short_write);

}  // namespace mvn
