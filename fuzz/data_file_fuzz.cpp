// Fuzz target: the runtime's own variable files (with names, and rows of a
// template) and binary records with a names header, as FileImport reads
// them. The first byte chooses the reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/heap.h"
#include "files/binary_format.h"
#include "files/own_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<mvn::TransferField> fields;
  std::size_t consumed = 0;
  mvn::TransferFailure failure;
  const std::size_t blocks = mvn::BlockCount();
  switch (data[0] % 3) {
    case 0:
      mvn::ReadOwnNamed(bytes, mvn::OwnImport{}, fields, consumed, failure);
      break;
    case 1: {
      fields.assign(3, mvn::TransferField{});
      fields[0].letter = 'A';
      fields[0].width = 7;
      fields[1].letter = 'R';
      fields[2].letter = 'D';
      for (mvn::TransferField& field : fields) mvn::CheckOwnPlainField(field);
      mvn::ReadOwnPlain(bytes, mvn::OwnImport{}, fields, consumed, failure);
      break;
    }
    default: {
      mvn::BinaryImport options;
      options.named = true;
      mvn::ReadBinaryTable(bytes, options, fields, consumed, failure);
      break;
    }
  }
  // Nothing read may reach past the data, nor keep a block.
  if (consumed > bytes.size() || mvn::BlockCount() != blocks) std::abort();
  return 0;
}
