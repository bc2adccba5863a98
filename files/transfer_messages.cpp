/*
 * Turns a TransferFailure into error messages. A failure not yet reported is reported first:
 * syntax as the procedure's own syntax message, stop as the stop report, codes in the transfer
 * range as message 1691 plus the code, and any other code as an internal message. The location
 * follows whether or not the failure was reported earlier.
 */
#include "files/transfer_messages.h"

#include <string>

#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kFirstTransferMessage = 1691;  // + code
constexpr int kImportSyntax = 1699;
constexpr int kInternal = 1720;   // "%s: INTERNAL %d."
constexpr int kAtElement = 1721;  // "Error detected at element %d in column %d."
constexpr int kAtColumn = 1722;   // "Error detected at column %d."
constexpr int kExportSyntax = 1723;

std::string Subject(bool import, int type) {
  static const char* const kTypeNames[] = {" _Morvane", " _Lotus", " _Text", " _Excel", " _Binary"};
  std::string subject = import ? "FileImport" : "FileExport";
  // Names are indexed by type minus one. A type outside 1 to 5, such as 0 when argument reading
  // failed early, leaves only the procedure's name.
  if (type >= kTypeMorvane && type <= kTypeBinary) subject += kTypeNames[type - 1];
  return subject;
}

}  // namespace

bool ReportTransferFailure(bool import, int type, const TransferFailure& failure) {
  if (!failure.reported) {
    const std::string subject = Subject(import, type);
    if (failure.code == kTransferSyntax) {
      ReportError(import ? kImportSyntax : kExportSyntax);
    } else if (failure.code == kTransferStopped) {
      ReportStopped();
    } else if (failure.code >= kTransferWriteFailed && failure.code <= kTransferInconsistent) {
      ReportError(kFirstTransferMessage + failure.code, subject);
    } else {
      ReportError(kInternal, subject, failure.code);
    }
  }
  // An element is reported together with its column; when no element is known, the column is
  // reported alone.
  if (failure.element != 0) {
    ReportError(kAtElement, failure.element, failure.column);
  } else if (failure.column != 0) {
    ReportError(kAtColumn, failure.column);
  }
  return false;
}

}  // namespace mvn
