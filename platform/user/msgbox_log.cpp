// Scripted answers for boxes and dialogs, and the record of what was shown.
#include <algorithm>
#include <deque>
#include <string>

#include "platform/user/msgbox.h"
#include "platform/user/msgbox_log.h"

namespace {

std::deque<int> g_answers;
struct NextBoxAnswer {
  int answer = 0;
  std::string edit_text;
};
std::deque<NextBoxAnswer> g_next_box_answers;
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

void AnswerNextBox(int answer, std::string edit_text) {
  g_next_box_answers.push_back({answer, std::move(edit_text)});
}

bool NextBoxAnswerWaiting() { return !g_next_box_answers.empty(); }

int TakeScriptedAnswer(int fallback, const std::vector<int>& offered, std::string* edit_text) {
  int answer = 0;
  if (!g_next_box_answers.empty()) {
    answer = g_next_box_answers.front().answer;
    if (edit_text) *edit_text = std::move(g_next_box_answers.front().edit_text);
    g_next_box_answers.pop_front();
  } else if (!g_answers.empty()) {
    answer = g_answers.front();
    g_answers.pop_front();
  } else {
    return fallback;
  }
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
