// Reading a loaded program source the way the executor does, for the fuzz
// targets: every line, every token of it, and the text of every string.
#pragma once

#include <cstdint>
#include <string_view>

namespace mvn::fuzz {

// Reads `text` (in its loaded form, with the flags LoadSourceBytes gave it)
// line by line to its end and scans each line's tokens to the line's end.
// Aborts, so that the fuzzer reports it, when reading does not stop within
// the bounds the source's size sets or a token lies outside its line.
void ReadSource(std::string_view text, std::uint8_t source_flags);

}  // namespace mvn::fuzz
