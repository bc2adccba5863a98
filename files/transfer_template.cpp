/*
 * Builds the transfer fields from a template family. ReadTemplate resolves the family's VARIABLE
 * and FORMAT members and walks VARIABLE's elements in order. For each element it strips leading
 * blanks from the name, parses the format's letter and width, and checks them for the file type.
 * Binary and own-format checks are delegated to their format modules, while text files and
 * worksheets are checked here. The first failing column stops the read with its 1-based column,
 * leaving in fields the columns read before it.
 */
#include "files/transfer_template.h"

#include <cctype>
#include <string>

#include "core/alpha_array.h"
#include "core/symbol_table.h"
#include "files/binary_format.h"
#include "files/own_format.h"
#include "files/transfer_messages.h"

namespace mvn {
namespace {

// The running width is tested after each digit, so a long digit run fails with
// kTransferFieldTooWide before it can overflow.
constexpr int kWidestField = 1024;

// "R", "a12", " D 8": a letter, then an optional width.
int ParseFormat(std::string_view text, TransferField& field, int letter_code) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  // A format that is empty or all blanks has no letter and fails with the file type's letter code.
  if (text.empty()) return letter_code;
  field.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  text.remove_prefix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  long width = 0;
  for (const char c : text) {
    // Any non-digit after the letter fails, including a trailing blank. For example, "a12" and "a
    // 12" give 'A' with width 12, while "a12 " fails.
    if (c < '0' || c > '9') return letter_code;
    width = width * 10 + (c - '0');
    if (width > kWidestField) return kTransferFieldTooWide;
  }
  // A format without digits gives width 0.
  field.width = static_cast<int>(width);
  return 0;
}

// Letters of text files and worksheets.
int CheckSheetField(TransferField& field) {
  switch (field.letter) {
    case 'A': field.type = CellType::kAlpha; return 0;
    case 'D': field.type = CellType::kDateTime; return 0;
    case 'R': field.type = CellType::kReal; return 0;
    // X and Z leave the type unknown, so the first value read sets it.
    case 'X': case 'Z': field.type = CellType::kUnknown; return 0;
    default: return kTransferSheetLetter;
  }
}

// Picks the failure code that a bad letter reports for this file type.
int LetterCode(int type) {
  switch (type) {
    case kTypeBinary: return kTransferBinaryLetter;
    case kTypeMorvane: return kTransferOwnLetter;
    default: return kTransferSheetLetter;
  }
}

int CheckField(int type, TransferField& field) {
  switch (type) {
    case kTypeBinary: return CheckBinaryField(field);
    case kTypeMorvane: return CheckOwnPlainField(field);
    default: return CheckSheetField(field);
  }
}

}  // namespace

bool ReadTemplate(Value* family, int type, std::vector<TransferField>& fields, TransferFailure& failure) {
  // A null family leaves both members null and falls into the bad-template return.
  Value* variables = family ? ResolveAlias(LookupMember(family, "VARIABLE", false)) : nullptr;
  Value* formats = family ? ResolveAlias(LookupMember(family, "FORMAT", false)) : nullptr;
  if (variables == nullptr || formats == nullptr || !variables->IsDataArray() ||
      variables->type != ElementType::kAlpha || !formats->IsData() || formats->type != ElementType::kAlpha) {
    return Fail(failure, kTransferBadTemplate);
  }
  const int first = variables->array.first;
  const int last = variables->array.last;
  // A FORMAT array must cover every VARIABLE index. For example, VARIABLE 1..3 needs a FORMAT
  // whose first is at most 1 and whose last is at least 3.
  if (formats->IsArray() && (formats->array.first > first || formats->array.last < last)) {
    return Fail(failure, kTransferBadTemplate);
  }
  fields.clear();
  for (int index = first; index <= last; ++index) {
    const int column = index - first + 1;
    TransferField field;
    std::string_view name = AlphaBlockElement(variables->array.block, index - first);
    while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
    field.name = std::string(name);
    const std::string_view format = formats->IsArray()
                                        ? AlphaBlockElement(formats->array.block, index - formats->array.first)
                                        : StringText(formats->string);
    int code = ParseFormat(format, field, LetterCode(type));
    // The letter is checked only after the format parsed.
    if (code == 0) code = CheckField(type, field);
    if (code != 0) return Fail(failure, code, 0, column);
    // A nameless column is kept but deselected, so later columns keep their positions.
    if (field.name.empty()) field.selected = false;
    fields.push_back(std::move(field));
  }
  return true;
}

}  // namespace mvn
