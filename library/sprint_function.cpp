/*
 * Builds the result string of SPrint. An optional first parameter gives the explicit format, each
 * further parameter is formatted into a growable memory block, and the finished text is copied
 * into the result string. WorkBlock frees the block on every return.
 */
#include "library/sprint_function.h"

#include <optional>
#include <string>

#include "core/arguments.h"
#include "core/heap.h"
#include "core/strings.h"
#include "core/symbol_table.h"
#include "library/format_element.h"
#include "library/output_context.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

enum Message : int {
  kSPrintSyntax = 1254,
  kNoMemory = 1255,
};

// The memory block the text is built in, freed on every way out.
class WorkBlock {
 public:
  explicit WorkBlock(std::size_t size) : handle_(BlockAlloc(size)) {}
  ~WorkBlock() {
    if (handle_ != 0) BlockFree(handle_);
  }
  WorkBlock(const WorkBlock&) = delete;
  WorkBlock& operator=(const WorkBlock&) = delete;
  BlockHandle handle() const { return handle_; }

 private:
  BlockHandle handle_;
};

}  // namespace

bool SPrint(const BuiltinCall& call) {
  if (call.parameters == 0) return ReportFailure(kSPrintSyntax);
  std::optional<std::string> format;
  int first_item = 0;
  // With one parameter, that parameter is the only item and no explicit format is used. With two
  // or more, the first must be a string and serves as the format.
  if (call.parameters > 1) {
    const Value* text = ResolveAlias(call.Parameter(0));
    if (!ExpectString(text)) return ReportFailure(kSPrintSyntax);
    format = std::string(StringText(text->string));
    first_item = 1;
  }
  WorkBlock block(kMemoryGrowth);
  if (block.handle() == 0) return ReportFailure(kNoMemory);
  OutputContext context = NewOutputContext(block.handle(), nullptr, kMemoryGrowth,
                                           format ? std::optional<std::string_view>(*format) : std::nullopt, true);
  for (int i = first_item; i < call.parameters; ++i) {
    // A stop before an item returns through ResolveOutputError, which reports the context's error
    // code.
    if (!CheckOutputStop(context)) return ResolveOutputError(context);
    const Value* item = ResolveAlias(call.Parameter(i));
    if (!ExpectScalar(item)) return false;
    if (!FormatElement(item, 0, context)) return false;
  }
  FinishFormat(context);
  if (!FinishOutput(context)) return ResolveOutputError(context);
  const std::string text = OutputText(context);
  // The text's length is checked against the string size limit before it is stored in the result.
  if (!CheckStringSize(static_cast<long>(text.size()))) return false;
  return SetString(*call.result, text.data(), static_cast<int>(text.size()));
}

}  // namespace mvn
