// The arguments FileImport and FileExport share: the file type and format,
// the template family and the variables named.
#pragma once

#include <optional>
#include <vector>

#include "core/builtins.h"
#include "files/transfer_table.h"

namespace mvn {

struct TransferArguments {
  int type = 0;
  int format = 0;
  Value* file = nullptr;
  Value* template_family = nullptr;
  std::vector<Value*> variables;  // ggv1..ggvN, aliases followed
};

// Reads gsFile, rsType, rsFormat and, for _Plain, the template (the
// parameter after rsFormat); the rest are the variables. rsType and
// rsFormat out of range report 1426 and then the syntax message (failure
// code 8, reported); the other failures are returned with their code.
bool ReadTransferArguments(const BuiltinCall& call, bool import, TransferArguments& arguments,
                           TransferFailure& failure);

}  // namespace mvn
