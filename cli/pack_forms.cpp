/*
 * Converts named programs into a protected form (text block-scrambled) or a tokenized form
 * (tokenized, then scrambled) using the core routines, and classifies a stored source by loading
 * it. ApplyProgramForms runs the --protect names and then the --tokenize names through ApplyForm.
 * ApplyForm finds each program, refuses one that already has a form, and sets `protected_form`
 * only after its maker succeeds. So a name given twice, with either option, fails on its second
 * use.
 */
#include "cli/pack_forms.h"

#include "cli/pack_build.h"
#include "core/program_forms.h"

#include <algorithm>
#include <vector>

namespace mvn {
namespace {

// The scrambler leaves shorter blocks as they are.
constexpr std::size_t kSmallestScrambledBlock = 4;

// The text is copied because ProtectText works on chars; the source is replaced only on success,
// so a failure leaves it untouched.
bool Protect(PackedProgram& program, std::string& why) {
  std::vector<char> text(program.source.begin(), program.source.end());
  if (text.size() < kSmallestScrambledBlock || !ProtectText(text)) {
    why = "is too short to be scrambled, or does not begin like plain text";
    return false;
  }
  program.source.assign(text.begin(), text.end());
  return true;
}

bool MakeTokenized(PackedProgram& program, std::string& why) {
  const std::string_view text(reinterpret_cast<const char*>(program.source.data()), program.source.size());
  TokenizeResult result = Tokenize(text, 0);
  if (result.status > 0) {
    why = "cannot be tokenized: line " + std::to_string(result.status) +
          " holds an invalid token or is too long";
    return false;
  }
  if (result.status < 0) {
    why = "cannot be tokenized: at line " + std::to_string(-result.status) +
          " its strings and names or its tokens exceed 32767 bytes";
    return false;
  }
  // The tokenized block is scrambled before it replaces the source.
  ScrambleBlock(result.block);
  program.source.assign(result.block.begin(), result.block.end());
  return true;
}

using FormMaker = bool (*)(PackedProgram& program, std::string& why);

// Stops at the first failing name; programs handled before it keep their new forms. The maker's
// reason gets a prefix, giving for example `--protect "a.mvn": the program is too short...`.
bool ApplyForm(const std::vector<std::string>& names, const char* option, FormMaker make,
               ApplicationContents& contents, std::string& why) {
  for (const std::string& name : names) {
    const std::string quoted = std::string(option) + " \"" + name + "\"";
    PackedProgram* program = FindPackedProgram(contents, name);
    if (program == nullptr) {
      why = quoted + " names no program being packed";
      return false;
    }
    if (program->protected_form) {
      why = quoted + ": the program is already given a protected form";
      return false;
    }
    if (!make(*program, why)) {
      why = quoted + ": the program " + why;
      return false;
    }
    program->protected_form = true;
  }
  return true;
}

}  // namespace

bool ApplyProgramForms(const PackOptions& options, ApplicationContents& contents, std::string& why) {
  return ApplyForm(options.protect, "--protect", Protect, contents, why) &&
         ApplyForm(options.tokenize, "--tokenize", MakeTokenized, contents, why);
}

// Decodes a copy, the same way the runtime loads a source. The tokenized flag is checked first, so
// a source with both flags is reported as "tokenized".
const char* StoredSourceForm(std::span<const std::uint8_t> source) {
  std::vector<char> block(source.begin(), source.end());
  std::uint8_t flags = 0;
  if (!LoadSourceBytes(block, flags)) return "damaged";
  if ((flags & kSourceTokenized) != 0) return "tokenized";
  return (flags & kSourceProtected) != 0 ? "protected" : "plain";
}

}  // namespace mvn
