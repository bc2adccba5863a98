// Fuzz target: Lotus and Excel worksheets of FileImport, with and without
// names. The first byte chooses the format; a sheet read is written again
// and must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "files/worksheet_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  mvn::WorksheetImport options;
  options.lotus = (data[0] & 1) != 0;
  options.named = (data[0] & 2) != 0;
  const std::string_view sheet(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<mvn::TransferField> fields;
  mvn::TransferFailure failure;
  if (!mvn::ReadWorksheet(sheet, options, fields, failure)) return 0;
  if (fields.size() > 0x10000) std::abort();
  // Only what a worksheet can hold is written back.
  for (mvn::TransferField& field : fields) {
    field.cells.KeepOnly([](int element) { return element >= 1 && element <= 0xFFFF; });
    for (auto& [element, cell] : field.cells) {
      if (cell.type == mvn::CellType::kAlpha && cell.text.size() > 255) std::abort();
    }
  }
  if (fields.size() > 256) return 0;
  std::string written;
  const bool ok = options.lotus ? mvn::WriteLotus(fields, options.named, written, failure)
                                : mvn::WriteExcel(fields, options.named, written, failure);
  if (!ok) return 0;
  std::vector<mvn::TransferField> again;
  if (!mvn::ReadWorksheet(written, options, again, failure)) std::abort();
  return 0;
}
