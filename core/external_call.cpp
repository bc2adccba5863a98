/*
 * Carries out one call of an EXTERNAL routine. CallExternal reads the routine's entry from the
 * EXTERNAL table, checks the argument list against it and converts each argument. It then
 * describes the declared types to libffi and prepares the call interface. Invoke locks whatever
 * the arguments address, makes the call and unlocks again. For a FUNC, the bytes written into
 * `returned` are converted into a scratch value that replaces the argument list on the stack.
 * CallTypes must outlive the prepared cif, because the cif points at the structure descriptors
 * that CallTypes owns.
 */
#include "core/external_call.h"

#include <ffi.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/eval_stack.h"
#include "core/expression.h"
#include "core/external_arguments.h"
#include "core/external_declaration_table.h"
#include "core/symbol_table.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kParameterCount = 1272,
  kModifiers = 1273,
  kTableDamaged = 1277,
};

// The C types of the declared types; a STRUCTURE of n bytes is a struct of
// n bytes, passed and returned by value.
class CallTypes {
 public:
  // Any code that is not one of the eight scalar types is treated as a structure of `size` bytes.
  // For example, STRUCTURE with word 12 gives a struct of twelve uint8 members.
  ffi_type* Of(std::uint8_t type, std::uint16_t size) {
    switch (type) {
      case kExternalReal: return &ffi_type_double;
      case kExternalLong: return &ffi_type_sint32;
      case kExternalDword: return &ffi_type_uint32;
      case kExternalInteger: return &ffi_type_sint16;
      case kExternalWord: return &ffi_type_uint16;
      case kExternalChar: return &ffi_type_sint8;
      case kExternalByte: return &ffi_type_uint8;
      case kExternalPointer: return &ffi_type_pointer;
      default: return Structure(size);
    }
  }

 private:
  // Builds a struct of `size` uint8 members. The element list ends with nullptr, as libffi
  // requires. Size and alignment are left at 0 so that ffi_prep_cif computes them; size 3, for
  // example, gives the elements {u8, u8, u8, nullptr}.
  ffi_type* Structure(std::uint16_t size) {
    auto& elements = elements_.emplace_back(size, &ffi_type_uint8);
    elements.push_back(nullptr);
    ffi_type& type = structures_.emplace_back();
    type.size = 0;
    type.alignment = 0;
    type.type = FFI_TYPE_STRUCT;
    type.elements = elements.data();
    return &type;
  }
  // Stable addresses: elements are only ever added.
  std::vector<std::vector<ffi_type*>> elements_;
  std::vector<ffi_type> structures_;

 public:
  // Reserving one slot per parameter plus one for the result means emplace_back never reallocates.
  // This keeps valid every descriptor address and element array already handed out. Declarations
  // are capped at kMaxExternalParameters types.
  CallTypes() {
    elements_.reserve(kMaxExternalParameters + 1);
    structures_.reserve(kMaxExternalParameters + 1);
  }
};

// The locks of the call's strings and blocks, released when it ends.
class CallLocks {
 public:
  CallLocks() = default;
  CallLocks(const CallLocks&) = delete;
  CallLocks& operator=(const CallLocks&) = delete;
  // Runs on every exit from Invoke, including the early return after a failed lock. Only locks
  // that succeeded are recorded, so only those are released.
  ~CallLocks() {
    for (const StringStorage* string : strings_) StringUnlock(*string);
    for (BlockHandle block : blocks_) BlockUnlock(block);
  }

  // The address an argument passes; nullptr after reporting.
  void* Lock(ExternalArgument& argument) {
    // A string takes precedence over a block, and a block over a direct address. A lock that fails
    // returns nullptr and is not recorded.
    if (argument.string != nullptr) {
      char* text = StringLock(*argument.string);
      if (text != nullptr) strings_.push_back(argument.string);
      return text;
    }
    if (argument.block != 0) {
      std::byte* data = BlockLock(argument.block);
      if (data != nullptr) blocks_.push_back(argument.block);
      return data;
    }
    // A value's own bytes, or the argument's `copy`, need no lock.
    return argument.direct;
  }

 private:
  std::vector<const StringStorage*> strings_;
  std::vector<BlockHandle> blocks_;
};

// True when the argument passes data by its address rather than a number held in `scalar`.
bool Addressed(const ExternalArgument& argument) {
  return argument.string != nullptr || argument.block != 0 || argument.direct != nullptr;
}

// Locks what the arguments address, calls the routine and unlocks again;
// false after reporting (then nothing was called).
bool Invoke(ffi_cif& cif, void* routine, std::vector<ExternalArgument>& arguments, std::vector<std::uint8_t>& returned) {
  // Declared first, so every lock is still held while ffi_call runs.
  CallLocks locks;
  std::vector<void*> values;
  for (ExternalArgument& argument : arguments) {
    if (Addressed(argument)) {
      void* address = locks.Lock(argument);
      if (address == nullptr) return false;
      // With no bytes, the locked address itself is the pointer passed. A STRUCTURE instead copies
      // the addressed bytes into its own buffer, whose size conversion already set, and that
      // buffer is passed by value.
      if (argument.bytes.empty()) {
        argument.scalar.pointer = address;
      } else {
        std::memcpy(argument.bytes.data(), address, argument.bytes.size());
      }
    }
    // libffi takes the address of each argument's storage. `arguments` is not resized here, so
    // these addresses stay valid through the call.
    values.push_back(argument.bytes.empty() ? static_cast<void*>(&argument.scalar) : argument.bytes.data());
  }
  ffi_call(&cif, reinterpret_cast<void (*)()>(routine), returned.data(), values.data());
  return true;
}

}  // namespace

bool CallExternal(const Value* procedure, bool function) {
  ArgumentList list;
  if (!CollectArguments(list)) return false;
  ExternalEntry entry;
  // The procedure's source index is the negated 1-based table position. An entry that is missing
  // or cannot be decoded is fatal 1277.
  if (!ReadExternalEntry(-procedure->procedure.source, entry)) return ReportFatal(kTableDamaged) != 0;
  const int declared = static_cast<int>(entry.parameters.size());
  // A count mismatch is reported together with the declared count.
  if (list.parameters != declared) return ReportError(kParameterCount, declared) != 0;
  if (list.modifiers != 0) return ReportError(kModifiers) != 0;

  CallTypes types;
  std::vector<ExternalArgument> arguments(entry.parameters.size());
  std::vector<ffi_type*> argument_types;
  for (int k = 0; k < declared; ++k) {
    const ExternalParameter& parameter = entry.parameters[k];
    // The first failed conversion ends the call before anything is locked or called.
    if (!ConvertExternalArgument(list.values[k], k + 1, parameter.type, parameter.word, arguments[k])) return false;
    argument_types.push_back(types.Of(parameter.type, parameter.word));
  }
  // A PROC gets a void result type, so `returned` stays unwritten.
  ffi_type* result_type = function ? types.Of(entry.result_type, entry.result_size) : &ffi_type_void;
  ffi_cif cif;
  if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(declared), result_type, argument_types.data()) != FFI_OK)
    return ReportFatal(function ? 1278 : 1279) != 0;

  // Room for any result: a whole register at least, a structure's bytes.
  std::vector<std::uint8_t> returned(std::max<std::size_t>({entry.result_size, 8, sizeof(ffi_arg)}));
  if (!Invoke(cif, entry.address, arguments, returned)) return false;
  // A PROC only pops its argument list, down to the marker CollectArguments recorded.
  if (!function) return PopValues(StackHeight() - list.marker);
  Value* result = NewScratch();
  if (result == nullptr) return false;
  // The scratch value holds integer 0 before the conversion overwrites it. On any later failure
  // the scratch value is released, so it does not leak.
  result->SetInteger(0);
  if (!ConvertExternalResult(entry.result_type, entry.result_size, returned.data(), *result) ||
      !PopValues(StackHeight() - list.marker)) {
    ReleaseValue(result);
    return false;
  }
  if (PushValue(result)) return true;
  ReleaseValue(result);
  return false;
}

}  // namespace mvn
