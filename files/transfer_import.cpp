// FileImport: columns of a file into variables, one array per column.
#include <string>
#include <string_view>

#include "core/arguments.h"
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
#include "library/system_values.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

// 1718 is reported by ReportMissing for the first requested variable that no stored column
// provided.
constexpr int kNoDataFor = 1718;  // "Unable to find data for "%s"."
constexpr int kLastRow = 32767;

// With no count modifier, the last row stays 65535. `limited` records that either modifier was
// given, and only the own file reader receives it.
struct RowRange {
  int first = 1;
  int last = 65535;
  bool limited = false;
};

bool ReadRowRange(const BuiltinCall& call, RowRange& rows) {
  int start = 1;
  if (const Value* given = call.Modifier(0)) {
    const auto value = GetRangedInt(given, 1, kLastRow, "rsStart");
    if (!value) return false;
    start = *value;
    rows.limited = true;
  }
  rows.first = start;
  if (const Value* given = call.Modifier(1)) {
    const auto value = GetRangedInt(given, 1, kLastRow, "rsCount");
    if (!value) return false;
    // Start 10 with count 5 covers rows 10 to 14. The largest case, 32767 and 32767, gives 65533,
    // which still fits an int.
    rows.last = start + *value - 1;
    rows.limited = true;
  }
  return true;
}

// The requested variables a column's name stands for; every column when
// none were requested.
bool Requested(const std::vector<Value*>& requested, const std::string& name) {
  // A column matches a requested variable by its whole name, or a requested family by the part
  // before its first period ("Sales.Jan" for the family Sales), when the lookup finds them.
  if (requested.empty()) return true;
  const std::size_t period = name.find('.');
  Value* variable = VariableOfName(name, false, false);
  Value* family = period == std::string::npos ? nullptr : VariableOfName(name.substr(0, period), false, false);
  for (Value* wanted : requested) {
    if ((variable != nullptr && wanted == variable) || (family != nullptr && wanted == family)) return true;
  }
  return false;
}

// Run reads the template for _Plain, opens the file, and reads all its bytes. It then decodes the
// columns into fields_ and stores them into variables, and only after that moves an open file's
// position.
class Import {
 public:
  Import(const TransferArguments& arguments, const RowRange& rows) : arguments_(arguments), rows_(rows) {}

  bool Run(TransferFailure& failure) {
    const bool plain = arguments_.format == kFormatPlain;
    // The template is read before the file is opened, so a bad template fails without touching the
    // file.
    if (plain && !ReadTemplate(arguments_.template_family, arguments_.type, fields_, failure)) return false;
    TransferSource source;
    const int begun = BeginTransfer(arguments_.file, false, source);
    if (begun < 0) return Reported(failure);
    if (begun > 0) return Fail(failure, begun);
    bool too_large = false;
    const auto data = ReadTransferData(source, too_large);
    // An oversized file fails with the no-memory code; any other read failure was reported
    // already.
    if (!data) return too_large ? Fail(failure, kTransferNoMemory) : Reported(failure);
    std::size_t consumed = 0;
    bool empty_columns = false;
    if (!ReadFile(*data, consumed, failure)) return false;
    if (!AnySelected()) return Fail(failure, kTransferNoVariables);
    if (!Store(empty_columns, failure)) return false;
    // The open file's position moves only after every column has been stored.
    if (!EndImport(source, consumed)) return Reported(failure);
    // Empty columns fail only after the other columns are stored and the position is moved, so
    // that data is kept.
    if (empty_columns) return Fail(failure, kTransferEmptyColumns);
    // ReportMissing reports the missing variable itself, and Reported marks the failure as already
    // reported.
    return ReportMissing() || Reported(failure);
  }

 private:
  void Select(std::vector<TransferField>& fields) const {
    for (TransferField& field : fields) {
      // The reader's selection is ANDed in, so a field it dropped stays dropped. Unnamed fields,
      // fields lettered 'X' and names that were not requested are dropped too.
      field.selected = field.selected && !field.name.empty() && field.letter != 'X' &&
                       Requested(arguments_.variables, field.name);
    }
  }

  bool ReadFile(std::string_view data, std::size_t& consumed, TransferFailure& failure) {
    const bool named = arguments_.format == kFormatNamed;
    const auto select = [this](std::vector<TransferField>& fields) { Select(fields); };
    const auto stop = [] { return ProgramExecuting() && Yield(); };
    switch (arguments_.type) {
      case kTypeText:
        return ReadTextTable(data, {named, FieldSeparator(), rows_.first, rows_.last, stop, select}, fields_,
                             consumed, failure);
      case kTypeBinary:
        return ReadBinaryTable(data, {named, rows_.first, rows_.last, select, stop}, fields_, consumed, failure);
      case kTypeMorvane: {
        const OwnImport options{rows_.first, rows_.last, rows_.limited, select, stop};
        return named ? ReadOwnNamed(data, options, fields_, consumed, failure)
                     : ReadOwnPlain(data, options, fields_, consumed, failure);
      }
      default: {
        const WorksheetImport options{arguments_.type == kTypeLotus, named, rows_.first, rows_.last, select, stop};
        // A worksheet is taken as consumed whole, so an open file's position moves to its end.
        consumed = data.size();
        return ReadWorksheet(data, options, fields_, failure);
      }
    }
  }

  bool AnySelected() const {
    for (const TransferField& field : fields_) {
      if (field.selected) return true;
    }
    return false;
  }

  // Only now, with the whole file read and every name checked, do the
  // variables change.
  bool Store(bool& empty_columns, TransferFailure& failure) {
    for (std::size_t f = 0; f < fields_.size(); ++f) {
      // Every name is checked before any variable is created. A bad name in column 3 therefore
      // leaves columns 1 and 2 unchanged.
      if (fields_[f].selected && !IsVariableName(fields_[f].name)) {
        VariableOfName(fields_[f].name, false, true);  // reports the name
        return Reported(failure, static_cast<int>(f) + 1);
      }
    }
    for (std::size_t f = 0; f < fields_.size(); ++f) {
      const TransferField& field = fields_[f];
      if (!field.selected) continue;
      const int column = static_cast<int>(f) + 1;
      Value* variable = VariableOfName(field.name, true, true);
      if (variable == nullptr) return Reported(failure, column);
      // An empty column clears its variable. It is not recorded as provided, and Run then fails
      // with the empty-columns code.
      if (field.cells.empty()) {
        empty_columns = true;
        ClearValue(variable);
        continue;
      }
      if (!StoreField(field, variable)) return Reported(failure, column);
      provided_.push_back(variable);
    }
    return true;
  }

  // A stored member of a requested family counts as data for that family.
  static bool Provides(Value* variable, Value* wanted) {
    if (variable == wanted) return true;
    const Symbol& symbol = SymbolOf(variable);
    return symbol.kind == SymbolKind::kMember && ValueAt(symbol.family) == wanted;
  }

  bool ReportMissing() const {
    for (Value* wanted : arguments_.variables) {
      bool found = false;
      for (Value* variable : provided_) found = found || Provides(variable, wanted);
      // Only the first requested variable without data is reported.
      if (!found) return ReportFailure(kNoDataFor, SymbolName(wanted));
    }
    return true;
  }

  const TransferArguments& arguments_;
  RowRange rows_;
  std::vector<TransferField> fields_;
  std::vector<Value*> provided_;
};

}  // namespace

bool FileImportCall(const BuiltinCall& call) {
  TransferArguments arguments;
  TransferFailure failure;
  RowRange rows;
  if (!ReadTransferArguments(call, true, arguments, failure)) {
    return ReportTransferFailure(true, arguments.type, failure);
  }
  // A bad row start or count is reported as the syntax message, with no location.
  if (!ReadRowRange(call, rows)) return ReportTransferFailure(true, arguments.type, {kTransferSyntax, 0, 0, false});
  Import import(arguments, rows);
  if (!import.Run(failure)) return ReportTransferFailure(true, arguments.type, failure);
  return true;
}

}  // namespace mvn
