#include "library/register_library.h"

#include "library/date_functions.h"
#include "library/format_registration.h"
#include "library/numeric_register.h"
#include "library/string_functions.h"
#include "library/system_values.h"

namespace mvn {

void RegisterLibrary() {
  RegisterDateFunctions();
  RegisterFormatLibrary();
  RegisterNumericLibrary();
  RegisterStringFunctions();
  RegisterSystemValues();
}

}  // namespace mvn
