// Protected program forms: scrambled text and the tokenized byte stream.
//
// A program may be stored as plain text, as a block-scrambled text, or as a
// tokenized block (block-scrambled or not). Loading turns the stored bytes
// into the form the executor reads: plain text as it is, a protected text
// with every byte combined with the source mask, a tokenized block as it is.
// The scanner reads tokenized sources through ReadStreamLine and
// NextStreamToken and delivers the same tokens the text would have given.
//
// Tokenized block (little-endian): a 16-bit 0, the 16-bit offset of the
// first line record, the pool of strings and names (each entry at an even
// offset), then one line record per source line to the end of the block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/scanner.h"
#include "core/scanner_line.h"

namespace mvn {

// Flags a loaded source keeps with it.
enum SourceFlag : std::uint8_t {
  kSourceProtected = 0x01,  // lines are read with the source mask, names are private
  kSourceTokenized = 0x02,  // the source is a tokenized block
};

// The reversible 32-bit block scrambler; applying it twice gives the block
// back. Blocks shorter than 4 bytes are left alone. A scrambled block always
// begins with a byte of 128 or more, so a block to be scrambled must begin
// below 128 (texts and tokenized blocks do).
void ScrambleBlock(std::span<char> block);
// The same over unsigned bytes, as the application file's reader hands out
// a scrambled directory.
void ScrambleBlock(std::span<std::uint8_t> block);

// Combines every byte with the source mask (nothing for 3 bytes or fewer).
void MaskBlock(std::span<char> block);

// True when the block has the tokenized block's header: a 16-bit 0 and a
// first-record offset within the block.
bool IsTokenizedBlock(std::span<const char> block);

// Turns a source's stored bytes (already read whole) into its in-memory form
// in place and sets `flags`:
//   scrambled block of text       -> the text, mask-scrambled; protected
//   scrambled tokenized block     -> the tokenized block; protected, tokenized
//   tokenized block               -> as it is; protected, tokenized
//   plain text                    -> as it is; no flags
// False when a scrambled block decodes to neither text nor a usable
// tokenized block (the caller reports the source as unreadable).
bool LoadSourceBytes(std::vector<char>& block, std::uint8_t& flags);

// The stored form of a protected text: the text block-scrambled. False (and
// the text unchanged) when it is empty or already begins with a byte of 128
// or more.
bool ProtectText(std::vector<char>& text);

// Result of tokenizing a program text. `status` is 0 on success; otherwise
// the line number at which tokenizing stopped: positive for an invalid
// token or a line record over 2815 bytes, negative when the pool or the
// token stream grew larger than allowed.
struct TokenizeResult {
  std::vector<char> block;
  int status = 0;
};

// Tokenizes a program text; `mask` is the source mask when the text is held
// mask-scrambled, otherwise 0.
TokenizeResult Tokenize(std::string_view text, std::uint8_t mask);

// Reads the next line record of a tokenized source (the cursor's text is the
// whole block, at most 65535 bytes): the state scans that line's tokens from
// the start. Its line (`text`, `line_length`) runs from the block's start
// to the record's end, so that names and strings point into the pool and
// no token is read beyond its record. Every record, the empty single-byte
// ones included, is one line, so lines are counted as in the text the block
// was made from. A damaged record still moves the reader on; its bytes then
// decode to invalid tokens.
LineStatus ReadStreamLine(ScannerState& state, SourceCursor& source);

// The line number of the record that begins at `line_start` of a tokenized
// block: records are counted from the first one, one per source line.
int StreamLineNumber(std::string_view block, std::size_t line_start);

// Decodes the next token of the current line of a tokenized source into the
// state, exactly as NextToken would have scanned it from the text. `stream`
// is where the next token's bytes begin. At the end of the line it keeps
// returning kEndOfLine; a malformed token gives kInvalid.
Token NextStreamToken(ScannerState& state);

// RANDOMIZE IDLE DWORD textVariable, statusVariable and RANDOMIZE IDLE
// LROWPRINT textVariable, statusVariable, called with the current token at
// IDLE. Any other form, or variables that are not as required, does
// nothing. False only after a reported failure.
bool RandomizeIdleStatement(ScannerState& state);

}  // namespace mvn
