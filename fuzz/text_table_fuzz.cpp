// Fuzz target: text files of FileImport, with names and with a template of
// a free-format and a fixed-width column. Every stored cell must lie in the
// rows read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "files/text_format.h"

namespace {

void Check(const std::vector<mvn::TransferField>& fields, int last_row) {
  for (const mvn::TransferField& field : fields) {
    for (const auto& [element, cell] : field.cells) {
      if (element < 1 || element > last_row || cell.text.size() > mvn::kLongestTextField) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<mvn::TransferField> fields;
  std::size_t consumed = 0;
  mvn::TransferFailure failure;
  mvn::TextImport named;
  named.last_row = 200;
  if (mvn::ReadTextTable(text, named, fields, consumed, failure)) Check(fields, named.last_row);
  if (consumed > size) std::abort();

  fields.assign(2, mvn::TransferField{});
  fields[0].name = "a";
  fields[1].name = "b";
  fields[1].letter = 'A';
  fields[1].type = mvn::CellType::kAlpha;
  fields[1].width = 5;
  mvn::TextImport plain;
  plain.named = false;
  plain.first_row = 2;
  plain.last_row = 50;
  if (mvn::ReadTextTable(text, plain, fields, consumed, failure)) Check(fields, plain.last_row);
  if (consumed > size) std::abort();
  return 0;
}
