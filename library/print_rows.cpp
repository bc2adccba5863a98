#include "library/print_rows.h"

#include <algorithm>
#include <climits>

#include "library/format_element.h"

namespace mvn {

namespace {

struct RowRange {
  int first = 0;
  int last = 0;
};

RowRange RowsOf(const PrintRequest& request) {
  if (request.rowwise) return {};
  RowRange rows{INT_MAX, INT_MIN};
  for (const PrintItem& item : request.items) {
    if (item.value == nullptr || !item.value->IsArray()) continue;
    rows.first = std::min<int>(rows.first, item.value->array.first);
    rows.last = std::max<int>(rows.last, item.value->array.last);
  }
  return rows.first > rows.last ? RowRange{} : rows;
}

// PRINT: the element at the row's index, or blanks of the same layout.
void WriteColumnElement(const Value* value, int row, OutputContext& context) {
  bool present = !value->IsArray() || (row >= value->array.first && row <= value->array.last);
  context.blank = !present;
  FormatElement(value, row, context);
  context.blank = false;
}

// ROWPRINT: all elements in turn. With an explicit format each element
// starts at the same field; without one they are separated by the item's
// separator (a tab where the item ends the statement).
void WriteRowElements(const PrintItem& item, OutputContext& context) {
  const Value* value = item.value;
  std::size_t start = context.format_position;
  int between = item.separator == kSeparatorEndLine ? kSeparatorComma : item.separator;
  for (int index = value->array.first; index <= value->array.last; ++index) {
    if (context.explicit_format) {
      context.format_position = start;
    } else if (index != value->array.first) {
      WriteSeparator(context, between);
    }
    if (!FormatElement(value, index, context)) return;
  }
}

void WriteItem(const PrintRequest& request, const PrintItem& item, int row, OutputContext& context) {
  if (item.value != nullptr) {
    if (request.rowwise && item.value->IsArray()) {
      WriteRowElements(item, context);
    } else {
      WriteColumnElement(item.value, row, context);
    }
  }
  if (!context.explicit_format) WriteSeparator(context, item.separator);
}

}  // namespace

void WriteRows(const PrintRequest& request, OutputContext& context) {
  RowRange rows = RowsOf(request);
  for (int row = rows.first; row <= rows.last; ++row) {
    context.format_position = 0;
    for (const PrintItem& item : request.items) {
      if (!CheckOutputStop(context)) return;
      WriteItem(request, item, row, context);
      if (context.error != kFormatOk) return;
    }
    if (context.explicit_format) {
      FinishFormat(context);
      WriteSeparator(context, request.items.back().separator);
    }
    if (context.error != kFormatOk) return;
  }
}

}  // namespace mvn
