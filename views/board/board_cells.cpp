/*
 * Works out what each grid cell of a Board shows and maps grid coordinates to family and position
 * and back. A family band is a row when families are laid out as rows, otherwise a column;
 * positions run along the other axis, and a field header band shifts family indices by one. Every
 * access checks a family against its stored serial, so a removed or redefined family reads as
 * absent. RemoveDeadFamilies compacts the list and keeps the selection on the same family.
 */
#include "views/board/board_cells.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/arrays.h"
#include "core/symbol_table.h"
#include "library/format_text.h"

namespace mvn {
namespace {

// Size of the buffer a formatted value is written into.
constexpr int kCellTextSize = 256;

// The value a cell shows: the scalar, or an array's last valid element.
bool BelowZero(const Value* value) {
  // Values that are not real-typed are never red; for an array, only the last element is tested,
  // read as a double.
  if (!value->IsRealType()) return false;
  if (!value->IsArray()) return (value->type == ElementType::kInteger ? value->integer : value->real) < 0.0;
  return LockedElements<double>(value->array)[value->ElementCount() - 1] < 0.0;
}

std::string FormattedMember(const Value* member, std::string_view format, bool& red) {
  std::optional<std::string_view> explicit_format;
  // A leading '?' turns on red for values below zero and is stripped; if nothing is left, the
  // default format is used.
  if (!format.empty() && format.front() == '?') {
    red = BelowZero(member);
    format.remove_prefix(1);
  }
  if (!format.empty()) explicit_format = format;
  std::array<char, kCellTextSize> buffer{};
  const int length = FormatToText(buffer.data(), kCellTextSize, member, explicit_format);
  // A negative length from FormatToText gives empty text.
  return std::string(buffer.data(), static_cast<std::size_t>(std::max(length, 0)));
}

}  // namespace

Value* LiveFamily(BoardRecord& board, int index) {
  if (index < 0 || index >= static_cast<int>(board.families.size())) return nullptr;
  const BoardFamily& entry = board.families[static_cast<std::size_t>(index)];
  // A serial that no longer matches makes the family read as gone.
  return SymbolAlive(entry.family, entry.serial) ? entry.family : nullptr;
}

void RemoveDeadFamilies(BoardRecord& board) {
  std::vector<BoardFamily> kept;
  int selected = -1;
  for (int i = 0; i < static_cast<int>(board.families.size()); ++i) {
    if (!LiveFamily(board, i)) continue;
    // The selection follows its family to the new index; it becomes -1 when that family died or
    // nothing was selected.
    if (i == board.selected) selected = static_cast<int>(kept.size());
    kept.push_back(board.families[static_cast<std::size_t>(i)]);
  }
  board.families = std::move(kept);
  board.selected = selected;
}

void CellPlace(const BoardRecord& board, int row, int column, int& family, int& position) {
  // Example: families as rows with field headers, row 3 and column 2 give family 2 at position 2;
  // row 0 gives family -1, the header band.
  const int band = board.FamiliesAsRows() ? row : column;
  position = board.FamiliesAsRows() ? column : row;
  family = band - (board.FieldHeaders() ? 1 : 0);
}

void CellOfPosition(const BoardRecord& board, int family, int position, int& row, int& column) {
  const int band = family + (board.FieldHeaders() ? 1 : 0);
  row = board.FamiliesAsRows() ? band : position;
  column = board.FamiliesAsRows() ? position : band;
}

BoardCell BoardCellAt(BoardRecord& board, int row, int column) {
  BoardCell cell;
  CellPlace(board, row, column, cell.family, cell.position);
  const auto position = static_cast<std::size_t>(cell.position);
  // The first grid row is centred when it is a header row.
  const bool header_row = board.FamiliesAsRows() ? board.FieldHeaders() : board.FamilyHeaders();
  // Only grid row 0 can be centred, and only when it is a header row.
  cell.centred = row == 0 && header_row;
  if (cell.family < 0) {
    // A header cell shows the position's title, or the member name when the template has no
    // titles.
    cell.text = board.layout.titles.empty() ? board.layout.members[position] : board.layout.titles[position];
    cell.bold = true;
    return cell;
  }
  // Position 0 is bold when family headers are on.
  cell.bold = cell.position == 0 && board.FamilyHeaders();
  Value* family = LiveFamily(board, cell.family);
  if (!family) return cell;
  const std::string& name = board.layout.members[position];
  // An empty member name makes the cell show the family's own name.
  if (name.empty()) {
    cell.text = SymbolName(family);
    return cell;
  }
  const Value* member = ResolveAlias(LookupMember(family, name, false));
  // A missing member, or one that is not data, shows "Undefined".
  if (!member || !member->IsData()) {
    cell.text = "Undefined";
    return cell;
  }
  // Without formats, each member uses the default format.
  const std::string_view format = board.layout.formats.empty() ? std::string_view() : board.layout.formats[position];
  cell.text = FormattedMember(member, format, cell.red);
  return cell;
}

}  // namespace mvn
