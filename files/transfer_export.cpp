// FileExport: variables into a file as columns.
#include <array>
#include <string>

#include "core/alpha_array.h"
#include "core/symbol_table.h"
#include "files/binary_format.h"
#include "files/file_routines.h"
#include "files/own_format.h"
#include "files/text_format.h"
#include "files/transfer_arguments.h"
#include "files/transfer_file.h"
#include "files/transfer_messages.h"
#include "files/transfer_template.h"
#include "files/transfer_variables.h"
#include "files/worksheet_format.h"
#include "library/format_lists.h"
#include "library/system_values.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

// StoredBytes counts this many bytes for each element of a non-alpha array.
constexpr std::size_t kElementBytes = 8;

bool Exportable(const Value* value) { return value != nullptr && value->IsData(); }

TransferField NamedField(std::string name) {
  TransferField field;
  field.name = std::move(name);
  return field;
}

// A template letter limits the variable type it accepts; any other letter accepts every variable.
bool FitsLetter(const TransferField& field, const Value* variable) {
  switch (field.letter) {
    case 'A': case 'B': return variable->type == ElementType::kAlpha;
    case 'D': return variable->type == ElementType::kDateTime;
    case 'R': case 'I': case 'U': return variable->IsRealType();
    default: return true;
  }
}

// The data bytes an own variable file stores for the variable.
std::string StoredBytes(const Value* variable) {
  // A scalar stores bytes only when it is alpha: its text plus a terminating NUL. Other scalars
  // store nothing.
  if (!variable->IsArray()) {
    if (variable->type != ElementType::kAlpha) return {};
    std::string bytes(StringText(variable->string));
    bytes += '\0';
    return bytes;
  }
  // Alpha arrays store the used part of their block; other arrays store 8 bytes per element, so a
  // 10-element real array gives 80 bytes.
  const std::size_t size = variable->type == ElementType::kAlpha
                               ? AlphaUsedSize(variable->array.block)
                               : static_cast<std::size_t>(variable->ElementCount()) * kElementBytes;
  // A block that cannot be locked yields no bytes; otherwise it is unlocked only after its bytes
  // are copied.
  const std::byte* block = BlockLock(variable->array.block);
  if (block == nullptr) return {};
  std::string bytes(reinterpret_cast<const char*>(block), size);
  BlockUnlock(variable->array.block);
  return bytes;
}

// The variables of _Named: each one with data, or each defined member of a
// family.
bool NamedFields(const std::vector<Value*>& variables, std::vector<std::pair<TransferField, Value*>>& fields,
                 TransferFailure& failure) {
  for (Value* variable : variables) {
    if (Exportable(variable)) {
      fields.push_back({NamedField(SymbolName(variable)), variable});
      continue;
    }
    // A value without data is taken as a family. With no members it fails at the column it would
    // have filled: after two fields, column 3. Members without data are skipped.
    SymbolIndex member = SymbolOf(variable).first_member;
    if (member == 0) return Fail(failure, kTransferUndefinedExport, 0, static_cast<int>(fields.size()) + 1);
    for (; member != 0; member = SymbolAt(member).next_member) {
      Value* value = ResolveAlias(ValueAt(member));
      if (Exportable(value)) fields.push_back({NamedField(SymbolName(ValueAt(member))), value});
    }
  }
  // A family whose members all lack data can leave no fields at all, and this fails.
  return !fields.empty() || Fail(failure, kTransferNoVariables);
}

bool TemplateFields(const TransferArguments& arguments, std::vector<std::pair<TransferField, Value*>>& fields,
                    TransferFailure& failure) {
  std::vector<TransferField> read;
  // A template field with an empty name gets no variable and becomes a column without cells. A
  // named field must find a variable with data.
  if (!ReadTemplate(arguments.template_family, arguments.type, read, failure)) return false;
  for (std::size_t f = 0; f < read.size(); ++f) {
    Value* variable = nullptr;
    if (!read[f].name.empty()) {
      variable = VariableOfName(read[f].name, false, false);
      if (!Exportable(variable)) return Fail(failure, kTransferUndefinedExport, 0, static_cast<int>(f) + 1);
    }
    fields.push_back({std::move(read[f]), variable});
  }
  return true;
}

// ReadTransferArguments limits the type to the five types, so the default case serves only Excel.
bool Encode(int type, bool named, const std::vector<TransferField>& fields, std::string& out,
            TransferFailure& failure) {
  switch (type) {
    case kTypeText: return WriteTextTable(fields, named, FieldSeparator(), out, failure);
    case kTypeBinary: return WriteBinaryTable(fields, named, out, failure);
    case kTypeMorvane: return named ? WriteOwnNamed(fields, out, failure) : WriteOwnPlain(fields, out, failure);
    case kTypeLotus: return WriteLotus(fields, named, out, failure);
    default: return WriteExcel(fields, named, out, failure);
  }
}

// The whole file image is built in memory before the file is opened, so a failure while gathering
// or encoding leaves the file untouched.
bool Export(const TransferArguments& arguments, TransferFailure& failure) {
  const bool named = arguments.format == kFormatNamed;
  std::vector<std::pair<TransferField, Value*>> chosen;
  const bool by_template = arguments.template_family != nullptr;
  if (!(by_template ? TemplateFields(arguments, chosen, failure) : NamedFields(arguments.variables, chosen, failure))) {
    return false;
  }
  std::vector<TransferField> fields;
  for (std::size_t f = 0; f < chosen.size(); ++f) {
    // The columns are gathered whole, so the stop request is asked between them.
    if (ProgramExecuting() && Yield()) return Fail(failure, kTransferStopped);
    auto& [field, variable] = chosen[f];
    const int column = static_cast<int>(f) + 1;
    if (variable != nullptr) {
      // Only template fields carry a letter to check; _Named fields come straight from the
      // variables.
      if (by_template && !FitsLetter(field, variable)) return Fail(failure, kTransferFormatMismatch, 0, column);
      if (!TakeCells(variable, arguments.type == kTypeText, field)) return Reported(failure, column);
      // Only the own file type's _Named layout keeps each variable's display format and raw stored
      // bytes next to its cells.
      if (arguments.type == kTypeMorvane && named) {
        std::array<char, kListedFormatLimit + 1> format{};
        const int length = ValueFormatText(variable, format.data(), static_cast<int>(format.size()));
        if (length > 0) field.format.assign(format.data(), static_cast<std::size_t>(length));
        field.stored = StoredBytes(variable);
      }
    }
    fields.push_back(std::move(field));
  }
  std::string bytes;
  if (!Encode(arguments.type, named, fields, bytes, failure)) return false;
  TransferSource source;
  const int begun = BeginTransfer(arguments.file, true, source);
  // A positive result is the access code from BeginTransfer (3 or 4); a negative one was reported
  // there.
  if (begun != 0) return begun > 0 ? Fail(failure, begun) : Reported(failure);
  bool short_write = false;
  if (WriteTransferData(source, bytes, short_write)) return true;
  // A short write gets its own failure code; any other write failure was reported by
  // WriteTransferData.
  return short_write ? Fail(failure, kTransferWriteFailed) : Reported(failure);
}

}  // namespace

bool FileExportCall(const BuiltinCall& call) {
  TransferArguments arguments;
  TransferFailure failure;
  // ReadTransferArguments fills arguments.type before any failure after the syntax check, so the
  // report can name the file type.
  if (!ReadTransferArguments(call, false, arguments, failure) || !Export(arguments, failure)) {
    return ReportTransferFailure(false, arguments.type, failure);
  }
  return true;
}

}  // namespace mvn
