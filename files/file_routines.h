// The routines behind the file built-ins, one concern per file; file_calls
// dispatches to them.
#pragma once

#include "core/builtins.h"

namespace mvn {

bool FileOpenCall(const BuiltinCall& call);   // file_open.cpp
bool FileReadCall(const BuiltinCall& call);   // file_read.cpp
bool FileWriteCall(const BuiltinCall& call);  // file_write.cpp
bool FileQueryCall(const BuiltinCall& call);  // file_query.cpp
bool FileMakeNameCall(const BuiltinCall& call);
bool FileImportCall(const BuiltinCall& call);  // transfer_import.cpp
bool FileExportCall(const BuiltinCall& call);  // transfer_export.cpp

}  // namespace mvn
