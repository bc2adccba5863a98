// Fuzz target: a format text through the readers of literal text and of
// each kind of field, which the renderers and the check of kept formats
// share.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "library/format_scan.h"

namespace {

// Walks the format as the renderers do: literal text, then a field, to the
// end or the first faulty field.
void WalkFields(std::string_view format) {
  std::size_t position = 0;
  std::string literal;
  while (position < format.size()) {
    const std::size_t field = mvn::ScanLiteral(format, position, literal);
    if (field < position || field > format.size()) std::abort();
    if (field == format.size()) return;
    const mvn::FieldKind kind = mvn::FieldAt(format, field);
    (void)mvn::ClassOfField(kind);
    switch (kind) {
      case mvn::FieldKind::kPicture: (void)mvn::ReadPicture(format, field); break;
      case mvn::FieldKind::kPower: (void)mvn::ReadPower(format, field); break;
      case mvn::FieldKind::kFraction: (void)mvn::ReadFraction(format, field); break;
      case mvn::FieldKind::kDateTime: (void)mvn::ReadDateTime(format, field); break;
      case mvn::FieldKind::kAlphaFixed: (void)mvn::ReadAlphaFixed(format, field); break;
      default: break;
    }
    const mvn::FieldExtent extent = mvn::ReadField(format, field, kind);
    if (extent.error != mvn::kFormatOk) return;
    if (extent.end <= field || extent.end > format.size()) std::abort();
    position = extent.end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view format(reinterpret_cast<const char*>(data), size);
  WalkFields(format);
  return 0;
}
