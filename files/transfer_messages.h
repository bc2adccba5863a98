// The messages of FileImport and FileExport: the failure's text with the
// procedure and the file type's name, then the element and column it
// concerns.
#pragma once

#include "files/transfer_table.h"

namespace mvn {

enum TransferType : int { kTypeMorvane = 1, kTypeLotus = 2, kTypeText = 3, kTypeExcel = 4, kTypeBinary = 5 };
enum TransferFormat : int { kFormatNamed = 11, kFormatPlain = 12 };

// Reports the failure ("FileImport _Text: Field too wide.", or the syntax
// message for code 8, the stop report for 27, "INTERNAL %d" for unknown
// codes) unless it was reported already, then its location: "Error
// detected at element %d in column %d." when it has an element, "Error
// detected at column %d." when it has only a column. Returns false.
bool ReportTransferFailure(bool import, int type, const TransferFailure& failure);

}  // namespace mvn
