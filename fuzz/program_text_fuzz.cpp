// Fuzz target: program text through the scanner and the tokenizer. The
// bytes are read as a plain text; the text is tokenized, and a tokenized
// block is read back; bytes that look like a tokenized block are read as
// one too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/program_forms.h"
#include "core/symbol_table.h"
#include "fuzz/source_reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool symbols_ready = mvn::InitSymbolTable();
  if (!symbols_ready || size > 65535) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  mvn::fuzz::ReadSource(text, 0);
  if (mvn::IsTokenizedBlock(std::span<const char>(text.data(), text.size())))
    mvn::fuzz::ReadSource(text, mvn::kSourceProtected | mvn::kSourceTokenized);
  const mvn::TokenizeResult tokenized = mvn::Tokenize(text, 0);
  if (tokenized.status == 0)
    mvn::fuzz::ReadSource(std::string_view(tokenized.block.data(), tokenized.block.size()),
                          mvn::kSourceProtected | mvn::kSourceTokenized);
  return 0;
}
