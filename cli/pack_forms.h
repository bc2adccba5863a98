// The protected forms mvnpack can store a program in, made by the same code
// that the runtime uses to read them.
#pragma once

#include "cli/pack_options.h"
#include "runtime/application_file.h"

#include <cstdint>
#include <span>
#include <string>

namespace mvn {

// Stores the programs named by --protect (the text block-scrambled) and
// --tokenize (tokenized, then block-scrambled) in those forms. False, saying
// why, when a name matches no program, a program is named for both, or its
// text cannot take the form.
bool ApplyProgramForms(const PackOptions& options, ApplicationContents& contents, std::string& why);

// How the runtime will take a stored source: "plain", "protected",
// "tokenized", or "damaged" when it cannot be loaded.
const char* StoredSourceForm(std::span<const std::uint8_t> source);

}  // namespace mvn
