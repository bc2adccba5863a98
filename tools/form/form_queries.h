// The Form functions that read items and wait for them: FormQNum,
// FormQObject, FormQStr, FormQUnique and FormWait (FormQ is the common
// query of every kind).
#pragma once

#include "core/builtins.h"

namespace mvn {

enum FormFunctionId : int {
  kFormQueryId = 150,
  kFormQNumId = 151,
  kFormQObjectId = 152,
  kFormQStrId = 153,
  kFormQUniqueId = 154,
  kFormWaitId = 155,
};

bool FormQueryFunction(const BuiltinCall& call);

}  // namespace mvn
