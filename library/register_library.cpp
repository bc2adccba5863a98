#include "library/register_library.h"

#include "library/format_registration.h"
#include "library/string_functions.h"

namespace mvn {

void RegisterLibrary() {
  RegisterFormatLibrary();
  RegisterStringFunctions();
}

}  // namespace mvn
