// Scripted answers for boxes and dialogs, and the record of what was shown.
#include <algorithm>
#include <cctype>
#include <deque>
#include <fstream>
#include <string>

#include "platform/user/msgbox.h"
#include "platform/user/msgbox_log.h"

namespace {

std::deque<int> g_answers;
std::vector<ShownBox> g_shown;
std::function<void(const ShownBox&)> g_observer;

// The number of an answer line: a number or a button's name.
bool ParseAnswer(std::string word, int* answer) {
  std::transform(word.begin(), word.end(), word.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  static constexpr std::pair<const char*, int> kNames[] = {
      {"OK", IDOK},         {"CANCEL", IDCANCEL}, {"ABORT", IDABORT}, {"RETRY", IDRETRY},
      {"IGNORE", IDIGNORE}, {"YES", IDYES},       {"NO", IDNO},
  };
  for (const auto& [name, id] : kNames) {
    if (word == name) {
      *answer = id;
      return true;
    }
  }
  if (word.empty() || word.size() > 6) return false;
  std::size_t start = word[0] == '-' ? 1 : 0;
  if (start == word.size() ||
      !std::all_of(word.begin() + static_cast<long>(start), word.end(),
                   [](unsigned char c) { return std::isdigit(c) != 0; }))
    return false;
  *answer = std::stoi(word);
  return true;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

void SetScriptedAnswers(std::vector<int> answers) {
  g_answers.assign(answers.begin(), answers.end());
}

bool LoadScriptedAnswers(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  std::vector<int> answers;
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.empty() || line[0] == '#') continue;
    int answer = 0;
    if (!ParseAnswer(line, &answer)) return false;
    answers.push_back(answer);
  }
  SetScriptedAnswers(std::move(answers));
  return true;
}

int TakeScriptedAnswer(int fallback, const std::vector<int>& offered) {
  if (g_answers.empty()) return fallback;
  const int answer = g_answers.front();
  g_answers.pop_front();
  if (!offered.empty() && std::find(offered.begin(), offered.end(), answer) == offered.end())
    return fallback;
  return answer;
}

void RecordShownBox(const ShownBox& box) {
  g_shown.push_back(box);
  if (g_observer) g_observer(box);
}

const std::vector<ShownBox>& ShownBoxes() { return g_shown; }

void ClearShownBoxes() { g_shown.clear(); }

void SetShownBoxObserver(std::function<void(const ShownBox&)> observer) {
  g_observer = std::move(observer);
}
