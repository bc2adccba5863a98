// The readable listing of an application file (mvnpack --list).
#pragma once

#include "shell/application_file.h"

#include <optional>
#include <string>

namespace mvn {

// The header fields, the icon's form and one line per program.
std::string FormatListing(const std::string& path, const ApplicationDirectory& directory,
                          const std::optional<IconImage>& icon);

}  // namespace mvn
