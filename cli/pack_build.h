// Turning mvnpack's command line into an application.
#pragma once

#include "cli/pack_options.h"
#include "runtime/application_file.h"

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

// The program packed under the stored form of `name`, or nullptr.
PackedProgram* FindPackedProgram(ApplicationContents& contents, const std::string& name);

// Reads the program files and the icon, fills in the settings and gives the
// programs their stored forms. Nothing, with the reason, when an input is
// bad.
std::optional<ApplicationContents> ContentsFromOptions(const PackOptions& options, std::string& why);

}  // namespace mvn
