// The readable listing of an application file (mvnpack --list).
#pragma once

#include "runtime/application_file.h"

#include <optional>
#include <string>
#include <vector>

namespace mvn {

// The header fields, the icon's form and one line per program with the
// form its source is stored in (`forms`, one per directory entry).
std::string FormatListing(const std::string& path, const ApplicationDirectory& directory,
                          const std::optional<IconImage>& icon, const std::vector<std::string>& forms);

}  // namespace mvn
