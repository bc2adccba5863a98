/*
 * Turns the text of an input script into ScriptLine records. ReadInputScript reads the file within
 * its bound and hands the text to ParseInputScript, which splits it into lines, skips blank and
 * '#' lines, and passes each trimmed line to ParseLine. ParseLine dispatches on the lower-cased
 * first word, checks word counts and number ranges, and fills only the fields that action uses.
 * The first bad line stops parsing with a message naming it, and the caller's vector is replaced
 * only when every line parsed.
 */
#include "shell/input_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "platform/user/answer_file.h"
#include "platform/user/scripted_input.h"

namespace mvn {
namespace {

// The upper bound, in milliseconds, for "wait MS".
constexpr int kLongestWait = 600000;

// An all-blank input gives an empty view. Trimming also drops the CR of CR LF line ends; for
// example, "  a b \r" becomes "a b".
std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

// Runs of blanks yield no empty words. The words are views into `line`, so its text must outlive
// them.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  while (!(line = Trim(line)).empty()) {
    const std::size_t end = line.find_first_of(" \t");
    words.push_back(line.substr(0, end));
    line.remove_prefix(end == std::string_view::npos ? line.size() : end);
  }
  return words;
}

// The whole word must be a decimal number within low..high; "12x", "+5" and values beyond int give
// no number.
std::optional<int> Number(std::string_view word, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) return std::nullopt;
  return value;
}

std::string Lower(std::string_view word) {
  std::string lower(word);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The text after the command word, without surrounding double quotes.
std::string RestOfLine(std::string_view line) {
  line = Trim(line);
  const std::size_t blank = line.find_first_of(" \t");
  std::string_view rest = blank == std::string_view::npos ? std::string_view() : Trim(line.substr(blank));
  if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') rest = rest.substr(1, rest.size() - 2);
  return std::string(rest);
}

// A click on a Sheet's cell or a Board's family: the words after the
// command; the text of what is wrong otherwise.
std::optional<std::string> ParseViewClick(const std::vector<std::string_view>& words, ScriptLine& out) {
  // words[1] is "sheet" or "board", in any case, because ParseLine checked it before calling.
  const bool sheet = Lower(words[1]) == "sheet";
  const auto number = words.size() > 2 ? Number(words[2], 1, 32767) : std::nullopt;
  if (!number) return "expects a " + std::string(sheet ? "Sheet" : "Board") + " number (1..32767)";
  out.form = *number;
  if (sheet) {
    out.target = ClickOn::kSheetCell;
    // Row and column are read only when the line has exactly six words: click sheet N cell ROW
    // COLUMN.
    const auto row = words.size() == 6 ? Number(words[4], 1, 32767) : std::nullopt;
    const auto column = words.size() == 6 ? Number(words[5], 1, 32767) : std::nullopt;
    if (Lower(words.size() > 3 ? words[3] : "") != "cell" || !row || !column) return "expects sheet N cell ROW COLUMN";
    out.row = *row;
    out.column = *column;
    return std::nullopt;
  }
  out.target = ClickOn::kBoardFamily;
  // The family is a single word, kept as written, so a name with blanks cannot be given.
  if (words.size() != 5 || Lower(words[3]) != "family") return "expects board N family NAME";
  out.family = std::string(words[4]);
  return std::nullopt;
}

// One line's action; the text of what is wrong otherwise.
std::optional<std::string> ParseLine(std::string_view line, ScriptLine& out) {
  // words is never empty here: ParseInputScript skips lines that trim to nothing.
  const std::vector<std::string_view> words = Words(line);
  const std::string command = Lower(words[0]);
  const std::size_t args = words.size() - 1;
  if (command == "click" || command == "dblclick") {
    out.action = command == "click" ? ScriptAction::kClick : ScriptAction::kDoubleClick;
    // A second word of sheet or board selects a view click before the Form number is checked.
    if (args >= 1 && (Lower(words[1]) == "sheet" || Lower(words[1]) == "board")) return ParseViewClick(words, out);
    if (args != 2 && args != 4) return "expects FORM ITEM [X Y]";
    const auto form = Number(words[1], 1, 32767);
    const auto item = Number(words[2], 1, 32767);
    if (!form || !item) return "expects a Form number and an item ID (1..32767)";
    out.form = *form;
    out.item = *item;
    if (args == 4) {
      const auto x = Number(words[3], 0, 32767);
      const auto y = Number(words[4], 0, 32767);
      if (!x || !y) return "expects pixel coordinates 0..32767";
      out.at_point = true;
      out.x = *x;
      out.y = *y;
    }
    return std::nullopt;
  }
  if (command == "drag") {
    out.action = ScriptAction::kDrag;
    if (args != 6) return "expects FORM ITEM X1 Y1 X2 Y2";
    const auto form = Number(words[1], 1, 32767);
    const auto item = Number(words[2], 1, 32767);
    if (!form || !item) return "expects a Form number and an item ID (1..32767)";
    const auto x = Number(words[3], 0, 32767), y = Number(words[4], 0, 32767);
    // The release point may be negative, outside the item, while the press point must lie within
    // 0..32767.
    const auto to_x = Number(words[5], -32768, 32767), to_y = Number(words[6], -32768, 32767);
    if (!x || !y || !to_x || !to_y) return "expects pixel coordinates";
    out.form = *form;
    out.item = *item;
    out.at_point = true;
    out.x = *x;
    out.y = *y;
    out.to_x = *to_x;
    out.to_y = *to_y;
    return std::nullopt;
  }
  if (command == "type") {
    out.action = ScriptAction::kType;
    out.argument = RestOfLine(line);
    if (out.argument.empty()) return "expects the text to type";
    return std::nullopt;
  }
  if (command == "key") {
    out.action = ScriptAction::kKey;
    if (args != 1 || !KnownKeyName(words[1])) return "expects one key name (Enter, Esc, Tab, F1, Ctrl+A, ...)";
    out.argument = std::string(words[1]);
    return std::nullopt;
  }
  if (command == "menu") {
    out.action = ScriptAction::kMenu;
    out.argument = RestOfLine(line);
    if (out.argument.empty()) return "expects a menu path (File/Print)";
    return std::nullopt;
  }
  if (command == "wait") {
    if (args == 1 && Lower(words[1]) == "idle") {
      out.action = ScriptAction::kWaitIdle;
      return std::nullopt;
    }
    out.action = ScriptAction::kWait;
    const auto ms = args == 1 ? Number(words[1], 0, kLongestWait) : std::nullopt;
    if (!ms) return "expects idle or a number of milliseconds (0..600000)";
    out.value = *ms;
    return std::nullopt;
  }
  if (command == "answer") {
    out.action = ScriptAction::kAnswer;
    const auto answer = args >= 1 ? ParseAnswerWord(words[1]) : std::nullopt;
    if (!answer) return "expects a number or OK, CANCEL, ABORT, RETRY, IGNORE, YES or NO";
    out.value = *answer;
    // Applied twice, RestOfLine drops the command and the answer word; for example, `answer OK
    // "Smith"` leaves Smith.
    out.argument = RestOfLine(RestOfLine(line));
    return std::nullopt;
  }
  if (command == "snapshot") {
    out.action = ScriptAction::kSnapshot;
    out.argument = RestOfLine(line);
    if (out.argument.empty()) return "expects a file name";
    return std::nullopt;
  }
  return "unknown command " + std::string(words[0]);
}

}  // namespace

// The size is checked before any line is split. Line numbers count skipped lines too, and a last
// line without '\n' is still read.
bool ParseInputScript(std::string_view text, std::vector<ScriptLine>& lines, std::string& error) {
  if (text.size() > kMaxAnswerFileSize) {
    error = "the file is larger than " + std::to_string(kMaxAnswerFileSize) + " bytes";
    return false;
  }
  std::vector<ScriptLine> read;
  for (int number = 1; !text.empty(); ++number) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // The length is that of the raw line, including any CR.
    if (line.size() > kMaxAnswerLine) {
      error = "line " + std::to_string(number) + " is longer than " + std::to_string(kMaxAnswerLine) + " bytes";
      return false;
    }
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    ScriptLine parsed;
    parsed.number = number;
    parsed.text = std::string(trimmed);
    if (const auto wrong = ParseLine(trimmed, parsed)) {
      error = "line " + std::to_string(number) + " (" + parsed.text + "): " + *wrong;
      return false;
    }
    read.push_back(std::move(parsed));
  }
  lines = std::move(read);
  return true;
}

bool ReadInputScript(const std::string& path, std::vector<ScriptLine>& lines, std::string& error) {
  std::string text;
  // The reason the file could not be read is not passed on; the message is the same for every read
  // failure.
  if (!ReadBoundedFile(path, text)) {
    error = "the file cannot be read";
    return false;
  }
  return ParseInputScript(text, lines, error);
}

}  // namespace mvn
