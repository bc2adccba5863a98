// The EXTERNAL table: what an EXTERNAL declaration records about a routine
// of a library, read again when the routine is called.
//
// The table is an alpha array whose elements are byte strings, one per
// declared routine; a procedure value of such a routine holds the negated
// position (1-based) of its element as its source index. An element that
// is freed is emptied and reused; the table goes when its last entry does.
//
// Entry layout (little-endian):
//   0   8 bytes  the routine's address (a host pointer, so 8 bytes wide)
//   8   1 byte   the result's type code (a FUNC's; 0 for a PROC)
//   9   2 bytes  a STRUCTURE result's size
//   11  per parameter: its type code, followed for POINTER by the kinds
//       mask and for STRUCTURE by the size, as a 16-bit word
// Type codes are the token codes of the type keywords (REAL 50 .. STRUCTURE 58).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mvn {

inline constexpr int kExternalTableStartEntries = 100;
inline constexpr int kMaxExternalParameters = 31;

struct ExternalParameter {
  std::uint8_t type = 0;
  std::uint16_t word = 0;  // POINTER: the kinds mask; STRUCTURE: the size
};

struct ExternalEntry {
  void* address = nullptr;
  std::uint8_t result_type = 0;
  std::uint16_t result_size = 0;
  std::vector<ExternalParameter> parameters;
};

// True for the type codes that carry a 16-bit word.
bool TypeHasWord(std::uint8_t type);

std::string EncodeExternalEntry(const ExternalEntry& entry);
// False when the bytes are not a whole entry.
bool DecodeExternalEntry(std::string_view bytes, ExternalEntry& entry);

// Stores an entry, creating the table when needed; returns its position
// (1 and up), or 0 after reporting 1518 (or the alpha array's own memory
// message).
int AddExternalEntry(const ExternalEntry& entry);
// Reads the entry at `position`; false when there is none.
bool ReadExternalEntry(int position, ExternalEntry& entry);
// Empties the entry at `position`; the table is freed with its last entry.
// A missing table or position is a broken invariant: ReportFatal 1520.
bool FreeExternalEntry(int position);

// Entries in use (0 when there is no table).
int ExternalEntryCount();
bool ExternalTableExists();

}  // namespace mvn
