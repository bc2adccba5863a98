/*
 * Checks a FileImport or FileExport call's parameter and modifier counts, then fills
 * TransferArguments in order: the file, the type, the format, the template family when one is
 * needed, and the variables. The first check that fails returns through Fail with its code, and
 * the fields after it stay unset.
 */
#include "files/transfer_arguments.h"

#include "core/arguments.h"
#include "core/symbol_table.h"
#include "files/transfer_messages.h"

namespace mvn {
namespace {

constexpr std::size_t kMostVariables = 100;

bool IsFileName(const Value* file) { return file != nullptr && file->IsData() && file->type == ElementType::kAlpha; }

}  // namespace

bool ReadTransferArguments(const BuiltinCall& call, bool import, TransferArguments& arguments,
                           TransferFailure& failure) {
  // Import needs gsFile, rsType and rsFormat and allows two modifiers (the row start and count);
  // export needs a fourth parameter and allows no modifiers.
  if (call.parameters < (import ? 3 : 4) || call.modifiers > (import ? 2 : 0)) return Fail(failure, kTransferSyntax);
  arguments.file = ResolveAlias(call.Parameter(0));
  const auto type = GetRangedInt(call.Parameter(1), kTypeMorvane, kTypeBinary, "rsType");
  if (!type) return Fail(failure, kTransferSyntax);
  arguments.type = *type;
  const auto format = GetRangedInt(call.Parameter(2), kFormatNamed, kFormatPlain, "rsFormat");
  if (!format) return Fail(failure, kTransferSyntax);
  arguments.format = *format;
  const bool plain = arguments.format == kFormatPlain;
  // Any file value that is not alpha data is taken as an open file's number, which only a _Plain
  // transfer of a type other than Lotus or Excel accepts.
  const bool by_number = !IsFileName(arguments.file);
  if (by_number && (!plain || arguments.type == kTypeLotus || arguments.type == kTypeExcel)) {
    return Fail(failure, kTransferNeedsName);
  }
  // Binary exports take the template in both formats.
  const bool needs_template = plain || (!import && arguments.type == kTypeBinary);
  int next = 3;
  if (needs_template) {
    arguments.template_family = ResolveAlias(call.Parameter(3));
    if (arguments.template_family == nullptr) return Fail(failure, kTransferNeedsTemplate);
    next = 4;
    // An export with a template takes no variables after it, so any further parameter fails.
    if (!import && call.parameters > next) return Fail(failure, kTransferTemplateLast);
  }
  // Parameters after the hundredth variable are skipped without a failure.
  for (int i = next; i < call.parameters && arguments.variables.size() < kMostVariables; ++i) {
    Value* variable = ResolveAlias(call.Parameter(i));
    if (variable == nullptr || !variable->IsNamed()) {
      return Fail(failure, import ? kTransferNotVariable : kTransferUndefinedExport);
    }
    arguments.variables.push_back(variable);
  }
  return true;
}

}  // namespace mvn
