#include "library/register_library.h"

#include "library/date_functions.h"
#include "library/format_registration.h"
#include "library/string_functions.h"

namespace mvn {

void RegisterLibrary() {
  RegisterDateFunctions();
  RegisterFormatLibrary();
  RegisterStringFunctions();
}

}  // namespace mvn
