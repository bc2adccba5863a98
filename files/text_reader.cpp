// Reading text files: the names line, then one row per line.
#include <charconv>
#include <optional>

#include "files/text_format.h"
#include "library/date_parse.h"

namespace mvn {
namespace {

constexpr char kCr = 13;
constexpr char kLf = 10;
constexpr char kQuote = '"';

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

class TextCursor {
 public:
  TextCursor(std::string_view data, char separator) : data_(data), separator_(separator) {}

  bool AtEnd() const { return pos_ >= data_.size(); }
  bool AtLineEnd() const { return AtEnd() || data_[pos_] == kCr || data_[pos_] == kLf; }
  std::size_t position() const { return pos_; }

  // Skips the rest of the line and its line end.
  void NextLine() {
    while (!AtLineEnd()) ++pos_;
    SkipLineEnd();
  }
  void SkipLineEnd() {
    if (AtEnd()) return;
    if (data_[pos_] == kCr) {
      ++pos_;
      if (!AtEnd() && data_[pos_] == kLf) ++pos_;
    } else if (data_[pos_] == kLf) {
      ++pos_;
    }
  }
  std::string_view Line() const {
    std::size_t end = pos_;
    while (end < data_.size() && data_[end] != kCr && data_[end] != kLf) ++end;
    return data_.substr(pos_, end - pos_);
  }

  // A fixed-width field: up to `width` characters of the line, trimmed.
  std::string Fixed(int width) {
    std::size_t taken = 0;
    const std::size_t start = pos_;
    while (taken < static_cast<std::size_t>(width) && !AtLineEnd()) {
      ++pos_;
      ++taken;
    }
    std::string_view text = data_.substr(start, taken);
    while (!text.empty() && IsBlank(text.front()) && text.front() != separator_) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
  }

  // A free-format field and the separator after it. `quoted` tells a quoted
  // text; false (missing quote) when the data ends inside the quotes.
  bool Free(std::string& text, bool& quoted) {
    while (!AtLineEnd() && IsBlank(data_[pos_]) && data_[pos_] != separator_) ++pos_;
    quoted = !AtLineEnd() && data_[pos_] == kQuote;
    text.clear();
    if (quoted) {
      ++pos_;
      for (;;) {
        if (AtEnd()) return false;
        const char c = data_[pos_++];
        if (c != kQuote) {
          text += c;
        } else if (!AtEnd() && data_[pos_] == kQuote) {
          text += kQuote;
          ++pos_;
        } else {
          break;
        }
      }
      while (!AtLineEnd() && data_[pos_] != separator_) ++pos_;  // after the closing quote: ignored
    } else {
      const std::size_t start = pos_;
      while (!AtLineEnd() && data_[pos_] != separator_) ++pos_;
      text.assign(data_.substr(start, pos_ - start));
    }
    if (!AtLineEnd()) ++pos_;  // the separator
    return true;
  }

 private:
  std::string_view data_;
  char separator_;
  std::size_t pos_ = 0;
};

// A complete number: only blanks after it.
std::optional<double> NumberOf(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || !(text.front() == '-' || text.front() == '.' || (text.front() >= '0' && text.front() <= '9'))) {
    return std::nullopt;
  }
  double x = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), x);
  if (error != std::errc()) return std::nullopt;
  for (const char* p = end; p != text.data() + text.size(); ++p) {
    if (!IsBlank(*p)) return std::nullopt;
  }
  return x;
}

// The value of a field's text as the field's type takes it; nothing when
// the text stores nothing.
std::optional<CellValue> ValueOf(const TransferField& field, std::string text, bool quoted) {
  if (quoted || field.type == CellType::kAlpha) return CellValue::Text(std::move(text));
  if (text.empty()) return std::nullopt;
  const auto number = NumberOf(text);
  if (number) return CellValue::Real(*number);
  if (field.type == CellType::kReal) return std::nullopt;
  DateTimePayload date{};
  if (ParseDateTime(text, date)) return CellValue::Date(date);
  if (field.type == CellType::kDateTime) return std::nullopt;
  return CellValue::Text(std::move(text));
}

// The names line: columns apart by the separator are free-format; names
// apart by blanks alone make fixed-width columns.
bool ReadNames(std::string_view line, char separator, std::vector<TransferField>& fields) {
  bool any = false;
  std::size_t segment = 0;
  while (segment <= line.size()) {
    std::size_t end = line.find(separator, segment);
    if (end == std::string_view::npos) end = line.size();
    std::size_t pos = segment;
    std::vector<std::pair<std::size_t, std::string_view>> names;
    while (pos < end) {
      while (pos < end && IsBlank(line[pos])) ++pos;
      const std::size_t start = pos;
      while (pos < end && !IsBlank(line[pos])) ++pos;
      if (pos > start) names.emplace_back(start, line.substr(start, pos - start));
    }
    if (names.empty()) fields.push_back(TransferField{});  // an empty name skips its column
    for (std::size_t i = 0; i < names.size(); ++i) {
      TransferField field;
      field.name = std::string(names[i].second);
      if (i + 1 < names.size()) field.width = static_cast<int>(names[i + 1].first - names[i].first);
      fields.push_back(std::move(field));
      any = true;
    }
    if (end == line.size()) break;
    segment = end + 1;
  }
  return any;
}

}  // namespace

bool ReadTextTable(std::string_view data, const TextImport& options, std::vector<TransferField>& fields,
                   std::size_t& consumed, TransferFailure& failure) {
  TextCursor cursor(data, options.separator);
  consumed = 0;
  if (options.named) {
    fields.clear();
    if (!ReadNames(cursor.Line(), options.separator, fields)) return Fail(failure, kTransferNoHeaders);
    cursor.NextLine();
  }
  if (options.select) options.select(fields);
  std::string text;
  int rows_in_range = 0;
  for (int row = 1; row <= options.last_row && !cursor.AtEnd(); ++row) {
    if (options.stop_requested && options.stop_requested()) return Fail(failure, kTransferStopped);
    // Rows before rsStart are still read field by field: a quoted field
    // may hold line ends.
    if (row >= options.first_row) ++rows_in_range;
    for (std::size_t f = 0; f < fields.size() && !cursor.AtLineEnd(); ++f) {
      TransferField& field = fields[f];
      const int column = static_cast<int>(f) + 1;
      bool quoted = false;
      if (field.width > 0) {
        text = cursor.Fixed(field.width);
      } else if (!cursor.Free(text, quoted)) {
        return Fail(failure, kTransferMissingQuote, row, column);
      }
      if (text.size() > static_cast<std::size_t>(kLongestTextField)) {
        return Fail(failure, kTransferFieldTooWide, row, column);
      }
      if (row < options.first_row || !field.selected || field.letter == 'X') continue;
      if (auto value = ValueOf(field, std::move(text), quoted)) field.Store(row, std::move(*value));
    }
    cursor.NextLine();
    consumed = cursor.position();
  }
  return rows_in_range > 0 || Fail(failure, kTransferNoData);
}

}  // namespace mvn
