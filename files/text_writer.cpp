// Writing text files: an optional names line, then one line per row.
#include <optional>

#include "files/text_format.h"
#include "library/date_parse.h"

namespace mvn {
namespace {

constexpr char kQuote = '"';

// A text that would not be read back as the same string unquoted: empty,
// starting with a blank, holding the separator, a quote or a line end, or
// reading as a number or a date-time.
bool NeedsQuotes(std::string_view text, char separator, bool alpha) {
  for (const char c : text) {
    if (c == separator || c == kQuote || c == '\r' || c == '\n') return true;
  }
  if (!alpha) return false;
  if (text.empty() || text.front() == ' ' || text.front() == '\t') return true;
  DateTimePayload date{};
  const bool numeric = !text.empty() && (text.front() == '-' || text.front() == '+' || text.front() == '.' ||
                                         (text.front() >= '0' && text.front() <= '9'));
  return numeric || ParseDateTime(text, date);
}

void AppendQuoted(std::string& out, std::string_view text) {
  out += kQuote;
  for (const char c : text) {
    if (c == kQuote) out += kQuote;
    out += c;
  }
  out += kQuote;
}

}  // namespace

bool WriteTextTable(const std::vector<TransferField>& fields, bool named, char separator, std::string& out,
                    TransferFailure& failure) {
  if (named) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      out += fields[f].name;
      out += f + 1 < fields.size() ? std::string(1, separator) : "\r\n";
    }
  }
  const int last = ExportedElements(fields).last;
  // Each field's next cell: rows go up, so every cell is looked at once.
  std::vector<CellColumn::const_iterator> next;
  std::vector<CellColumn::const_iterator> ends;
  for (const TransferField& field : fields) {
    next.push_back(field.cells.lower_bound(1));
    ends.push_back(field.cells.end());
  }
  for (int row = 1; row <= last; ++row) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      const TransferField& field = fields[f];
      const int column = static_cast<int>(f) + 1;
      const bool has_cell = next[f] != ends[f] && next[f]->first == row;
      const std::string_view text = has_cell ? std::string_view(next[f]->second.text) : std::string_view();
      if (has_cell) ++next[f];
      if (text.size() > static_cast<std::size_t>(kLongestTextField)) {
        return Fail(failure, kTransferFieldTooWide, row, column);
      }
      if (field.width > 0) {
        if (text.size() > static_cast<std::size_t>(field.width)) {
          return Fail(failure, kTransferFieldTooWide, row, column);
        }
        out += text;
        out.append(static_cast<std::size_t>(field.width) - text.size(), ' ');
        continue;
      }
      if (has_cell && NeedsQuotes(text, separator, field.type == CellType::kAlpha)) {
        AppendQuoted(out, text);
      } else {
        out += text;
      }
      if (f + 1 < fields.size()) out += separator;
    }
    out += "\r\n";
  }
  return true;
}

}  // namespace mvn
