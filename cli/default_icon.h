// The icon an application gets when the packer is given none.
#pragma once

#include "runtime/application_file.h"

namespace mvn {

// A 32 x 32, 4 bits per pixel icon: a white "M" over a small yellow bar
// chart on a blue tile with a transparent margin.
IconImage DefaultIcon();

}  // namespace mvn
