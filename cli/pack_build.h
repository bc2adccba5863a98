// Turning mvnpack's command line into an application.
#pragma once

#include "cli/pack_options.h"
#include "shell/application_file.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace mvn {

// The source with every line feed that does not follow a carriage return
// preceded by one: the runtime ends lines at carriage returns.
std::vector<std::uint8_t> WithCrLfLineEnds(std::span<const std::uint8_t> source);

// The stored program name of a program file: its file name in lower case,
// with ".mvn" added when it has no period.
std::string ProgramNameOfFile(const std::string& path);

// Reads the program files and the icon and fills in the settings. Nothing,
// with the reason, when an input is bad.
std::optional<ApplicationContents> ContentsFromOptions(const PackOptions& options, std::string& why);

}  // namespace mvn
