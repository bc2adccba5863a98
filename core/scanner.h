// The scanner: cuts a source line into tokens.
//
// Statements are executed straight from their text. The executor scans a
// line of a text source once and replays its tokens afterwards
// (token_cache.h); the commonest loop statements then run from those tokens
// without the scanner (quick_statement.h). A scanner state record holds the
// current line and the current token; the executor has one record for the
// running source, and other parts make their own to scan a text such as a
// variable name held in a string.
//
// Names are looked up in the built-in names table first: keywords, built-in
// functions and procedures and named constants become their own tokens and
// never reach the symbol table. Any other name is a name token (kName) whose
// hash is recorded so that resolving it later (scanner_resolve.h) does not
// compute it again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/tokens.h"

namespace mvn {

struct Value;

// A line holds at most 511 characters before its end.
inline constexpr std::size_t kMaxLineLength = 511;
// Line buffer: 512 characters (one more than a line may hold, which is how
// an overlong line is noticed) and a NUL.
inline constexpr std::size_t kLineBufferSize = 513;

// Flag bits of a scanner state.
enum ScanFlag : std::uint8_t {
  kScanResolved = 0x01,    // the name token's `resolved` value is valid
  kScanScrambled = 0x02,   // the source's lines are stored with the source mask
  kScanTokenized = 0x04,   // the source is a tokenized byte stream
  kScanTokenizing = 0x08,  // system values stay kSystemValue tokens
  kScanCached = 0x10,      // the line's tokens are replayed from the executor's line cache
};

struct CachedToken;  // core/token_cache.h

struct ScannerState {
  Token token = Token::kEndOfLine;
  std::uint8_t flags = 0;
  std::uint16_t length = 0;  // characters (or stream bytes) of the token
  std::uint16_t start = 0;   // offset of the token's first character in the line
  Value* resolved = nullptr; // a name token's value once resolved (or none)
  std::uint16_t hash = 0;    // a name's hash, restricted to 10 bits

  // The token's value by kind.
  std::int32_t integer = 0;        // kInteger; kSystemValue: which one (1..3)
  double real = 0.0;               // kReal
  bool doubled_quotes = false;     // kString: the text contains ""
  std::int16_t builtin_value = 0;  // kFunction, kProcedure, kSetProc: names table value

  // Tokenized sources: position of the current token in the token stream.
  std::size_t stream = 0;

  // Cached lines (kScanCached): the line's tokens as scanned once, and the
  // index of the next one to replay.
  CachedToken* cached = nullptr;
  std::uint16_t cached_count = 0;
  std::uint16_t cached_next = 0;

  // The current line: a text given to SetUpScan, or else the buffer filled
  // by ReadLine. A NUL byte, or the end of the text, ends it.
  const char* text = nullptr;
  std::uint16_t line_length = 0;
  std::array<char, kLineBufferSize> buffer{};

  std::string_view Line() const {
    return {text != nullptr ? text : buffer.data(), line_length};
  }
  // The current token's characters (for a string, its quotes included).
  std::string_view TokenText() const { return Line().substr(start, length); }
};

// Makes the record scan `text` as one line. `source_flags` are the flags of
// the running source; only whether it is scrambled is taken over, since the
// given text is always plain text. The text must stay in place while it is
// scanned; it is at most 65535 bytes (a string holds at most 32767).
void SetUpScan(ScannerState& state, std::string_view text, std::uint8_t source_flags);

// Advances to the next token of the line and returns its code. At the end
// of the line it keeps returning kEndOfLine.
Token NextToken(ScannerState& state);

// The text of the current string constant, with each doubled quote made one.
std::string StringConstantText(const ScannerState& state);
// The same for the quoted text of a string constant of a plain text line.
std::string UnquotedText(std::string_view quoted);

// A new scratch string holding that text, for the evaluator to push; nullptr
// after a reported failure (scanner_string_value.cpp).
Value* StringConstantValue(const ScannerState& state);

// End of a real number's text at the start of `text`: digits, an optional
// period followed by digits (at least one digit in all), then an optional
// exponent (E or e, an optional sign, digits; without digits the exponent is
// not part of the number). With `allow_sign` one leading + or - is accepted.
// Returns 0 when the text does not begin with a number.
std::size_t NumberEnd(std::string_view text, bool allow_sign = false);

// The standard decimal conversion of a number's text (as NumberEnd finds
// it), independent of the locale. Too large a number gives an infinity.
double DecimalToReal(std::string_view number);

// The value of a system value (kSystemHPxlPerInch, kSystemVPxlPerInch,
// kSystemCCStyle): the screen's horizontal or vertical pixels per inch (as
// set with SetScreenPixelsPerInch, core/arguments.h), or 65536.
std::int32_t SystemValue(int which);

}  // namespace mvn
