// Reading alpha elements of value records: an alpha array's element by
// index, or a string standing for every index.
#include <algorithm>
#include <cstring>

#include "core/alpha_array.h"
#include "core/value.h"

namespace mvn {

bool AlphaElement(const Value& value, int index, std::string_view& text) {
  text = {};
  if (!value.IsData() || value.type != ElementType::kAlpha) return false;
  if (!value.IsArray()) {
    text = StringText(value.string);
    return true;
  }
  if (index < value.array.first || index > value.array.last) return false;
  text = AlphaBlockElement(value.array.block, index - value.array.first);
  return true;
}

int AlphaElementCopy(const Value& value, int index, char* buffer, int size) {
  std::string_view text;
  if (!AlphaElement(value, index, text)) return -1;
  if (size <= 0) return 0;
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(size - 1));
  if (length > 0) std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
  return static_cast<int>(length);
}

}  // namespace mvn
