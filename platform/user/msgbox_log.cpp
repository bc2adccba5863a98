// Scripted answers for boxes and dialogs, and the record of what was shown.
#include <algorithm>
#include <deque>
#include <string>

#include "platform/user/msgbox.h"
#include "platform/user/msgbox_log.h"

namespace {

std::deque<int> g_answers;
std::vector<ShownBox> g_shown;
std::function<void(const ShownBox&)> g_observer;

}  // namespace

void SetScriptedAnswers(std::vector<int> answers) {
  g_answers.assign(answers.begin(), answers.end());
}

AnswerFileError LoadScriptedAnswers(const std::string& path) {
  std::vector<int> answers;
  const AnswerFileError error = ReadAnswerFile(path, answers);
  if (error == AnswerFileError::kNone) SetScriptedAnswers(std::move(answers));
  return error;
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
