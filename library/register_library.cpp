#include "library/register_library.h"

#include "library/string_functions.h"

namespace mvn {

void RegisterLibrary() {
  RegisterStringFunctions();
}

}  // namespace mvn
