// The Font procedures and functions of the language: FontNew, FontSelect,
// FontControl, FontQ and FontQUnique.
#pragma once

namespace mvn {

void RegisterFontCalls();

}  // namespace mvn
