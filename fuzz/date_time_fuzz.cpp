// Fuzz target: text read as a date and/or a time. A reading that succeeds
// must give a day and a second within a day.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "library/date_parse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mvn::DateTimePayload value{};
  if (mvn::ParseDateTime(text, value) && (value.second < 0 || value.second >= 86400)) std::abort();
  return 0;
}
