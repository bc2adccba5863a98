#include "library/register_library.h"

namespace mvn {

void RegisterLibrary() {
}

}  // namespace mvn
