// The Form procedures and functions of the language: FormNew, FormSelect,
// FormSetObject, FormModifyObject, FormSetColor, FormSetProc, FormControl,
// FormQ, FormQNum, FormQObject, FormQStr, FormQUnique and FormWait.
#pragma once

namespace mvn {

void RegisterFormCalls();

}  // namespace mvn
