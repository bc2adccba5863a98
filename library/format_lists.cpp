/*
 * Keeps one alpha-array block per element type in a function-local static array. Each block is
 * built from its start-up string on first use by ListBlock, or built again by ResetFormatLists.
 * Lookups copy an entry into the caller's buffer. FindOrAppendFormat reuses an identical entry
 * from 1 on or appends a new one. A variable's format number is kept in its symbol's attribute,
 * and ValueFormatText falls back to entry 0 when the bound entry is missing or too long.
 */
#include "library/format_lists.h"

#include <array>
#include <cstring>

#include "core/alpha_array.h"
#include "core/symbol_table.h"
#include "library/format_validate.h"

namespace mvn {

namespace {

enum ListIndex { kAlphaList = 0, kRealList = 1, kDateList = 2, kListCount = 3 };

// The start-up entries of each list, separated by byte 1 (the alpha array
// list separator).
constexpr std::array<std::string_view, kListCount> kStartLists = {
    "&\1&",
    "######.####\1######.####\1P(0)\1F8(W3 N2/D2)\1F32(W1-N3)\1$$########.##\1$########.##\1"
    "**########.##\1**$########.##\1$**########.##\1######.####\1##.########\1#########.#\1"
    "#.#########\1##########\1##.####^^^^^",
    "D(M1/D1/Y1)\1D(M1/D1/Y1)\1D(h1:m1:s1)",
};
// These are the entry counts passed to AlphaArrayFromList together with each start-up string.
constexpr std::array<int, kListCount> kStartCounts = {2, 16, 3};
// A reset without rebuild writes these back into entry 0 of each list.
constexpr std::array<std::string_view, kListCount> kDefaults = {"&", "######.####", "D(M1/D1/Y1)"};

std::array<BlockHandle, kListCount>& Lists() {
  static std::array<BlockHandle, kListCount> lists{};
  return lists;
}

int ListOf(ElementType type) {
  switch (type) {
    case ElementType::kAlpha:
      return kAlphaList;
    case ElementType::kReal:
    case ElementType::kInteger:
      return kRealList;
    case ElementType::kDateTime:
      return kDateList;
    default:
      return -1;
  }
}

bool BuildList(int list) {
  BlockHandle block = AlphaArrayFromList(kStartCounts[list], kStartLists[list]);
  if (block == 0) return false;
  // The new block is built before the old one is freed, so a failed build leaves the old list in
  // place.
  BlockFree(Lists()[list]);
  Lists()[list] = block;
  return true;
}

// The list's block, built with its start-up entries on first use.
BlockHandle ListBlock(int list) {
  // A failed build leaves the handle at 0, and callers treat that as failure.
  if (Lists()[list] == 0) BuildList(list);
  return Lists()[list];
}

}  // namespace

bool ResetFormatLists(bool rebuild) {
  for (int list = 0; list < kListCount; ++list) {
    // The loop stops at the first list that fails, so lists before it may already have been reset.
    bool done = rebuild ? BuildList(list)
                        : ListBlock(list) != 0 && AlphaSetElement(Lists()[list], 0, kDefaults[list]);
    if (!done) return false;
  }
  return true;
}

int FormatListEntry(ElementType type, int number, char* buffer, int size) {
  int list = ListOf(type);
  if (list < 0 || number < 0 || size <= 0) return -1;
  BlockHandle block = ListBlock(list);
  if (block == 0 || number >= AlphaCount(block)) return -1;
  std::string_view text = AlphaBlockElement(block, number);
  // The entry's length must be less than size so that the NUL fits. With size 255, at most 254
  // characters are accepted.
  if (static_cast<int>(text.size()) >= size) return -1;
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  return static_cast<int>(text.size());
}

int FindOrAppendFormat(ElementType type, std::string_view text) {
  int list = ListOf(type);
  if (list < 0 || ListBlock(list) == 0) return -1;
  // The search starts at 1, so the default in entry 0 is never matched or reused.
  return AlphaFindOrAppend(Lists()[list], 1, text);
}

int AddFormat(ElementType type, std::string_view text) {
  if (!ValidateFormat(text, type)) return -1;
  return FindOrAppendFormat(type, text);
}

bool SetDefaultFormat(ElementType type, std::string_view text) {
  int list = ListOf(type);
  return list >= 0 && ListBlock(list) != 0 && AlphaSetElement(Lists()[list], 0, text);
}

int ValueFormatNumber(const Value* value) {
  // A scratch value has no symbol and always uses entry 0.
  if (!value->IsNamed() || !IsTableValue(value)) return 0;
  return SymbolOf(value).attribute;
}

void SetValueFormatNumber(Value* value, int number) {
  // The attribute is 16 bits wide, so the number is narrowed to fit.
  if (IsTableValue(value)) SymbolOf(value).attribute = static_cast<std::uint16_t>(number);
}

int ValueFormatText(const Value* value, char* buffer, int size) {
  int length = FormatListEntry(value->type, ValueFormatNumber(value), buffer, size);
  // If the bound entry does not exist or does not fit, entry 0 is tried.
  return length >= 0 ? length : FormatListEntry(value->type, 0, buffer, size);
}

}  // namespace mvn
