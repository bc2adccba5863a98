/*
 * Keeps a global and a local atom table, each built on first use, behind the same wrappers. A
 * wrapper answers integer atoms ("#n") without the table and rejects empty or over-long names.
 * String names go to AtomTable, which looks them up in DosLower-folded form but stores them as
 * first added.
 */
#include "platform/kernel/atom.h"

#include <array>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/kernel/dos_case.h"

namespace {

// One slot per string atom: slot i is atom kFirstStringAtom + i, which gives 0x4000 slots.
constexpr int kSlots = 0x10000 - kFirstStringAtom;

// One table of string atoms. Slots are handed out round-robin, so that a
// deleted atom's number is not reused at once by an unrelated name.
class AtomTable {
 public:
  ATOM Add(std::string_view name) {
    std::string key = DosLower(name);
    if (auto it = index_.find(key); it != index_.end()) {
      ++slots_[it->second]->refs;
      return static_cast<ATOM>(kFirstStringAtom + it->second);
    }
    // The search starts after the last slot handed out and wraps around. Since next_ starts at
    // kSlots - 1, the first atom is 0xC000. A full sweep with no free slot returns 0.
    for (int tries = 0; tries < kSlots; ++tries) {
      next_ = (next_ + 1) % kSlots;
      if (!slots_[next_]) {
        slots_[next_] = Entry{std::string(name), 1};
        index_.emplace(std::move(key), next_);
        return static_cast<ATOM>(kFirstStringAtom + next_);
      }
    }
    return 0;
  }

  ATOM Find(std::string_view name) const {
    auto it = index_.find(DosLower(name));
    return it == index_.end() ? 0 : static_cast<ATOM>(kFirstStringAtom + it->second);
  }

  bool Delete(ATOM atom) {
    std::optional<Entry>* slot = Slot(atom);
    if (!slot) return false;
    // The index entry and the slot are freed together, only when the last reference goes.
    if (--(*slot)->refs == 0) {
      index_.erase(DosLower((*slot)->name));
      slot->reset();
    }
    return true;
  }

  const std::string* Name(ATOM atom) {
    std::optional<Entry>* slot = Slot(atom);
    return slot ? &(*slot)->name : nullptr;
  }

 private:
  struct Entry {
    std::string name;
    int refs = 0;
  };

  std::optional<Entry>* Slot(ATOM atom) {
    // Integer atoms and free slots both give nullptr, so Delete and Name fail for them.
    if (atom < kFirstStringAtom) return nullptr;
    std::optional<Entry>& slot = slots_[atom - kFirstStringAtom];
    return slot ? &slot : nullptr;
  }

  std::array<std::optional<Entry>, kSlots> slots_;
  std::map<std::string, int> index_;
  int next_ = kSlots - 1;
};

AtomTable& GlobalTable() {
  static AtomTable table;
  return table;
}

AtomTable& LocalTable() {
  static AtomTable table;
  return table;
}

// The value of an integer atom name "#n"; 0 when the name is not of that
// form, -1 when it is but n is not a valid integer atom.
long IntegerAtomValue(std::string_view name) {
  // Examples: "#100" gives 100; "#0", "#49152" and "#1a" give -1; "#1234567" gives -1 from its
  // length before any parsing; "abc" gives 0.
  if (name.empty() || name[0] != '#') return 0;
  if (name.size() == 1 || name.size() > 6) return -1;
  long value = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value < kFirstStringAtom ? value : -1;
}

ATOM Add(AtomTable& table, const char* name) {
  if (!name) return 0;
  std::string_view text(name);
  // Integer atoms never reach the table; an invalid "#" name gives 0.
  if (long n = IntegerAtomValue(text)) return n < 0 ? 0 : static_cast<ATOM>(n);
  if (text.empty() || text.size() > kMaxAtomName) return 0;
  return table.Add(text);
}

ATOM Find(const AtomTable& table, const char* name) {
  if (!name) return 0;
  std::string_view text(name);
  if (long n = IntegerAtomValue(text)) return n < 0 ? 0 : static_cast<ATOM>(n);
  if (text.empty() || text.size() > kMaxAtomName) return 0;
  return table.Find(text);
}

ATOM Delete(AtomTable& table, ATOM atom) {
  // Deleting an integer atom succeeds and changes nothing.
  if (atom != 0 && atom < kFirstStringAtom) return 0;
  return table.Delete(atom) ? 0 : atom;
}

UINT GetName(AtomTable& table, ATOM atom, char* buffer, int size) {
  if (!buffer || size <= 0 || atom == 0) return 0;
  std::string name;
  if (atom < kFirstStringAtom) {
    name = "#" + std::to_string(atom);
  } else if (const std::string* stored = table.Name(atom)) {
    name = *stored;
  } else {
    return 0;
  }
  // Example: the name "Hello" with size 4 copies "Hel" plus a NUL and returns 3.
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<UINT>(n);
}

}  // namespace

ATOM GlobalAddAtom(const char* name) { return Add(GlobalTable(), name); }
ATOM GlobalFindAtom(const char* name) { return Find(GlobalTable(), name); }
ATOM GlobalDeleteAtom(ATOM atom) { return Delete(GlobalTable(), atom); }
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size) {
  return GetName(GlobalTable(), atom, buffer, size);
}

ATOM AddAtom(const char* name) { return Add(LocalTable(), name); }
ATOM FindAtom(const char* name) { return Find(LocalTable(), name); }
ATOM DeleteAtom(ATOM atom) { return Delete(LocalTable(), atom); }
UINT GetAtomName(ATOM atom, char* buffer, int size) {
  return GetName(LocalTable(), atom, buffer, size);
}
