// Decoding the tokens of a tokenized source.
//
// The block comes from a file, so every operand is checked against the end
// of the current line (which for a tokenized source is the end of the line
// record): a token that runs past it, or that points outside the line, is an
// invalid token, for which the parser reports its syntax error.
#include <cstring>

#include "core/program_forms.h"
#include "core/symbol_table.h"
#include "core/token_stream_format.h"
#include "resources/name_hash.h"
#include "resources/names_table.h"

namespace mvn {

namespace {

constexpr std::size_t kNameRecordHeader = 3;  // length, private hash, plain hash

// Bytes an encoding occupies, from its first byte and (for 129, whose forms
// differ) its second.
std::size_t EncodedLength(std::uint8_t first, std::uint8_t second) {
  if (first < 128) return 1;
  switch (first) {
    case kStreamInt8: return 2;
    case kStreamUInt8OrString: return second > 3 ? 2 : 5;
    case kStreamInt16: return 3;
    case kStreamInt32: return 5;
    case kStreamSystemValue: return 2;
    case kStreamReal: return 9;
    case kStreamString: return 4;
    case kStreamName: return 3;
    case kStreamSetProc: return 2;
    default: break;
  }
  if (first >= kStreamFunction) return 2;
  if (first >= kStreamSmallInteger) return 1;
  if (first >= kStreamNearName) return 2;
  return 3;  // near strings
}

// Token codes that only come with a value; on their own they are damage.
bool NeedsValue(std::uint8_t code) {
  return code >= static_cast<std::uint8_t>(Token::kSystemValue) &&
         code <= static_cast<std::uint8_t>(Token::kSetProc);
}

class Operands {
 public:
  Operands(std::string_view line, std::size_t position) : line_(line), position_(position) {}
  std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(line_[position_ + i]); }
  std::uint64_t LittleEndian(std::size_t i, std::size_t bytes) const {
    std::uint64_t value = 0;
    for (std::size_t k = bytes; k-- > 0;) value = value << 8 | Byte(i + k);
    return value;
  }
  std::size_t Word(std::size_t i) const { return static_cast<std::size_t>(LittleEndian(i, 2)); }

 private:
  std::string_view line_;
  std::size_t position_;
};

void SetToken(ScannerState& state, Token token, std::size_t start, std::size_t length) {
  state.token = token;
  state.start = static_cast<std::uint16_t>(start);
  state.length = static_cast<std::uint16_t>(length);
}

bool SetString(ScannerState& state, std::size_t length, std::size_t word) {
  const std::size_t start = word * 2;
  if (start + length > state.Line().size()) return false;
  SetToken(state, Token::kString, start, length);
  state.doubled_quotes = false;  // the pool holds the text with its quotes undoubled
  return true;
}

bool SetName(ScannerState& state, std::size_t word) {
  const std::string_view line = state.Line();
  const std::size_t record = word * 2;
  if (record + kNameRecordHeader > line.size()) return false;
  const std::size_t length = static_cast<std::uint8_t>(line[record]);
  if (length == 0 || length > kSignificantNameLength || record + kNameRecordHeader + length > line.size()) {
    return false;
  }
  SetToken(state, Token::kName, record + kNameRecordHeader, length);
  // Names are private while a protected source runs.
  state.hash = static_cast<std::uint8_t>(line[record + (ProtectedMode() ? 1 : 2)]);
  return true;
}

void SetBuiltin(ScannerState& state, Token token, unsigned count, unsigned id) {
  state.token = token;
  const unsigned table_count = count == kStreamAnyCount ? kAnyParameterCount : count;
  state.builtin_value = static_cast<std::int16_t>(table_count << 8 | id);
}

// Decodes the token whose `length` bytes begin at `position`; false when it
// is damaged.
bool Decode(ScannerState& state, std::size_t position, std::size_t length) {
  const Operands at(state.Line(), position);
  const std::uint8_t first = at.Byte(0);
  SetToken(state, Token::kInteger, position, length);
  if (first < 128) {
    state.token = static_cast<Token>(first);
    return !NeedsValue(first);
  }
  switch (first) {
    case kStreamInt8: state.integer = static_cast<std::int8_t>(at.Byte(1)); return true;
    case kStreamUInt8OrString:
      if (at.Byte(1) > 3) {
        state.integer = at.Byte(1);
        return true;
      }
      return SetString(state, std::size_t{at.Byte(1)} << 8 | at.Byte(2), at.Word(3));
    case kStreamInt16: state.integer = static_cast<std::int16_t>(at.LittleEndian(1, 2)); return true;
    case kStreamInt32: state.integer = static_cast<std::int32_t>(at.LittleEndian(1, 4)); return true;
    case kStreamSystemValue: state.integer = SystemValue(at.Byte(1)); return true;
    case kStreamReal: {
      const std::uint64_t bits = at.LittleEndian(1, 8);
      std::memcpy(&state.real, &bits, sizeof bits);
      state.token = Token::kReal;
      return true;
    }
    case kStreamString: return SetString(state, at.Byte(1), at.Word(2));
    case kStreamName: return SetName(state, at.Word(1));
    case kStreamSetProc: SetBuiltin(state, Token::kSetProc, kSetProcParameterCount, at.Byte(1)); return true;
    default: break;
  }
  if (first >= kStreamProcedure) {
    SetBuiltin(state, Token::kProcedure, first - kStreamProcedure, at.Byte(1));
  } else if (first >= kStreamFunction) {
    SetBuiltin(state, Token::kFunction, first - kStreamFunction, at.Byte(1));
  } else if (first >= kStreamSmallInteger) {
    state.integer = first - kSmallIntegerBias;
  } else if (first >= kStreamNearName) {
    return SetName(state, static_cast<std::size_t>(first - kStreamNearName) << 8 | at.Byte(1));
  } else {
    return SetString(state, at.Byte(1), static_cast<std::size_t>(first - kStreamNearString) << 8 | at.Byte(2));
  }
  return true;
}

}  // namespace

Token NextStreamToken(ScannerState& state) {
  state.flags &= static_cast<std::uint8_t>(~kScanResolved);
  state.resolved = nullptr;
  const std::string_view line = state.Line();
  const std::size_t position = state.stream;
  if (position >= line.size() || IsRecordPrefix(static_cast<std::uint8_t>(line[position]))) {
    SetToken(state, Token::kEndOfLine, line.size(), 0);
    return state.token;
  }
  const std::uint8_t first = static_cast<std::uint8_t>(line[position]);
  const std::uint8_t second = position + 1 < line.size() ? static_cast<std::uint8_t>(line[position + 1]) : 0;
  const std::size_t length = EncodedLength(first, second);
  if (position + length > line.size()) {
    // Cut off by the end of its record: nothing of the line is left.
    SetToken(state, Token::kInvalid, position, line.size() - position);
    state.stream = line.size();
    return state.token;
  }
  state.stream = position + length;
  if (!Decode(state, position, length)) SetToken(state, Token::kInvalid, position, length);
  return state.token;
}

}  // namespace mvn
