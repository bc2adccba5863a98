// Fuzz target: the text of an answers file (--answers). Each answer read
// is a button's number or a number of at most six characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/user/answer_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<int> answers;
  const AnswerFileError error =
      ParseAnswerText(std::string_view(reinterpret_cast<const char*>(data), size), answers);
  if (error != AnswerFileError::kNone && !answers.empty()) std::abort();
  for (int answer : answers)
    if (answer < -99999 || answer > 999999) std::abort();
  return 0;
}
