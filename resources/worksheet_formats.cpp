/*
 * Serialises kWorksheetFormats as little-endian BIFF2 records: one FORMATCOUNT record, then one
 * FORMAT record per string holding a length byte and the text.
 */
#include "resources/worksheet_formats.h"

namespace mvn {
namespace {

constexpr unsigned kFormatCount = 0x001F;
constexpr unsigned kFormat = 0x001E;

void PutWord(std::string& out, unsigned word) {
  out += static_cast<char>(word & 0xFF);
  out += static_cast<char>(word >> 8 & 0xFF);
}

}  // namespace

std::string WorksheetFormatBlock() {
  std::string block;
  PutWord(block, kFormatCount);
  PutWord(block, 2);
  PutWord(block, kWorksheetFormats.size());
  for (const std::string_view text : kWorksheetFormats) {
    PutWord(block, kFormat);
    // The record length includes the length byte, so "General" gives 8.
    PutWord(block, static_cast<unsigned>(text.size() + 1));
    block += static_cast<char>(text.size());
    block += text;
  }
  return block;
}

}  // namespace mvn
