// The file procedures and functions of the language: FileOpen, FileClose,
// FileRead, FileWrite, FileSeek, FileDelete, FileImport, FileExport, and
// FileEOF, FilePos, FileQ, FileMakeName and FileQUnique.
#pragma once

namespace mvn {

void RegisterFileCalls();

}  // namespace mvn
