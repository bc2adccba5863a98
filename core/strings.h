// Strings: the alpha scalars of the language.
//
// A string is a byte string of 0 to 32767 characters, always stored with a
// terminating NUL. Most strings are short, so they live in one shared block,
// the string heap, in blocks of 22 size classes that are recycled through a
// free list per class: allocation and release cost no system call and use no
// block handle. A string needing more than 2048 bytes (NUL included), or one
// that the full heap cannot take, gets a block of its own.
//
// String heap block layout (16-bit little-endian words):
//   0   not used
//   2   22 words: offset of the first free block of size classes 1..22
//       (0 when none); a free block holds the offset of the next in its
//       first word
//   46  top: offset of the first byte never handed out (48 at start)
//   48  the blocks of the size classes
// The heap starts at 4144 bytes and grows by 4096 bytes while its size is at
// most 61439; it never shrinks and its blocks are never merged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/heap.h"

namespace mvn {

struct Value;  // the value record (core/value.h)

// A string's storage as the value record holds it in its 8 payload bytes.
struct StringStorage {
  std::uint16_t length = 0;     // characters, without the NUL
  std::uint16_t offset = 0;     // offset of its block in the string heap
  BlockHandle block = 0;        // its own block; 0 when it lives in the heap
  std::uint8_t size_class = 0;  // 1..22 in the heap; 0 with a block of its own
  std::uint8_t unused = 0;
};
static_assert(sizeof(StringStorage) == 8);

inline constexpr int kMaxStringLength = 32767;
inline constexpr int kStringClassCount = 22;
// Strings that need more bytes than this (NUL included) get their own block.
inline constexpr int kLargestHeapString = 2048;
inline constexpr std::size_t kStringHeapStartSize = 4144;
inline constexpr std::size_t kStringHeapGrowth = 4096;
// The heap grows only while its size is at most this.
inline constexpr std::size_t kStringHeapGrowLimit = 61439;

// The size class (1..22) of a block for `bytes` bytes (length + 1), 0 when
// the string needs a block of its own.
int StringSizeClass(int bytes);
// The block size of size class 1..22.
int StringClassBytes(int size_class);

// Creates the heap at start-up (and anew after all variables are removed);
// reports 1638 and fails when it cannot be made.
bool InitStringHeap();
// Frees the heap at shutdown. Strings still held in it are lost.
void FreeStringHeap();

// Counted lock of the heap: nested requests only count. The executor holds
// one for a whole run so that string addresses stay put between statements.
// Reports 1643 (fatal) and fails when the heap cannot be locked.
bool LockStringHeap();
void UnlockStringHeap();

// Gives `string` (which holds no storage) room for length + 1 bytes and
// writes the NUL at `length`; the other bytes are not significant. Reports
// 1639, 1640 or 1641 when memory is short (1643 or 1644 when the heap cannot
// be locked) and fails, leaving `string` empty.
bool StringAlloc(StringStorage& string, int length);

// Changes the length, keeping the first min(old, new) characters and writing
// the NUL at the new length. Storage moves when the size class changes or the
// string has its own block. Fails (reported, string unchanged) like
// StringAlloc.
bool StringResize(StringStorage& string, int length);

// The string's NUL-terminated text, valid until the next allocation that may
// grow the heap; each successful lock is ended by StringUnlock. nullptr after
// reporting 1643 or 1645 (fatal) when the storage cannot be locked.
char* StringLock(const StringStorage& string);
void StringUnlock(const StringStorage& string);

// The string's text without the NUL (lock, view, unlock); valid like a
// locked address. Empty for a string whose storage cannot be locked.
std::string_view StringText(const StringStorage& string);

// Returns the storage to its class's free list, or frees its own block, and
// empties `string`.
void StringFree(StringStorage& string);

// 0 <= n <= 32767; otherwise reports 1426 naming "String size" and fails.
bool CheckStringSize(long n);

// Diagnostics: strings held in blocks of their own; free blocks of a class;
// the heap's current size.
int OwnStringBlockCount();
int FreeStringBlockCount(int size_class);
std::size_t StringHeapSize();

// Operations on value records.

// Makes `value` a string of `length` characters: new storage is taken,
// `text` (when not nullptr) is copied, and then the value's old data is
// dropped. A negative length takes the text's own length (up to its NUL).
// Fails after reporting (1426 for a bad length, a memory message otherwise),
// leaving the value as it was.
bool SetString(Value& value, const char* text, int length);
// SetString with the text of `source`, which may be the value's own string.
bool SetStringFrom(Value& value, const StringStorage& source);
// `value` becomes `first` followed by `second`; either may be its own string.
bool ConcatStrings(Value& value, const StringStorage& first, const StringStorage& second);
// The string `value` holds, followed by `text` (which must lie outside the
// string heap): the storage grows in place while its size class has room,
// so that appending again and again copies the string only now and then.
// Fails after reporting, as StringResize and StringLock do.
bool AppendString(Value& value, std::string_view text);

}  // namespace mvn
