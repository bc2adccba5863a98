// Scripted answers for boxes and dialogs, and the record of what was shown.
#include <algorithm>
#include <deque>
#include <string>

#include "platform/host/application.h"
#include "platform/user/msgbox.h"
#include "platform/user/msgbox_log.h"

namespace {

struct ScriptedAnswer {
  int answer = 0;
  std::string edit_text;
};
// Answers set from a list or a file, used in order.
std::deque<ScriptedAnswer> g_answers;
// Answers queued by AnswerNextBox. They are used before any in g_answers.
std::deque<ScriptedAnswer> g_next_box_answers;
std::vector<ShownBox> g_shown;
std::function<void(const ShownBox&)> g_observer;

}  // namespace

void SetScriptedAnswers(std::vector<int> answers, std::vector<std::string> edit_texts) {
  g_answers.clear();
  for (std::size_t i = 0; i < answers.size(); ++i)
    g_answers.push_back({answers[i], i < edit_texts.size() ? std::move(edit_texts[i]) : std::string()});
}

AnswerFileError LoadScriptedAnswers(const std::string& path) {
  std::vector<int> answers;
  std::vector<std::string> edit_texts;
  const AnswerFileError error = ReadAnswerFile(path, answers, &edit_texts);
  // A failed read leaves the previous answers in place.
  if (error == AnswerFileError::kNone) SetScriptedAnswers(std::move(answers), std::move(edit_texts));
  return error;
}

void AnswerNextBox(int answer, std::string edit_text) {
  g_next_box_answers.push_back({answer, std::move(edit_text)});
}

bool NextBoxAnswerWaiting() { return !g_next_box_answers.empty(); }

namespace {
std::function<void(const std::string&)> g_no_person;
DialogScriptInput g_dialog_input;
}  // namespace

void SetNoPersonHandler(std::function<void(const std::string& why)> handler) { g_no_person = std::move(handler); }

void SetDialogScriptInput(DialogScriptInput input) { g_dialog_input = std::move(input); }

bool DialogScriptInputPending() { return g_dialog_input.pending && g_dialog_input.pending(); }

void PlayDialogScriptInput() {
  if (g_dialog_input.play_next) g_dialog_input.play_next();
}

bool PersonCanAnswer(const std::string& why) {
  // The handler is called only in a headless run with no answer of either kind queued, no script
  // input pending and a handler set.
  if (!IsHeadless() || !g_answers.empty() || !g_next_box_answers.empty() || !g_no_person ||
      DialogScriptInputPending())
    return true;
  g_no_person(why);
  return false;
}

int TakeScriptedAnswer(int fallback, const std::vector<int>& offered, std::string* edit_text) {
  // The next-box queue is used while it has entries, and only then the general list.
  std::deque<ScriptedAnswer>& from = g_next_box_answers.empty() ? g_answers : g_next_box_answers;
  if (from.empty()) return fallback;
  const int answer = from.front().answer;
  // Moved out before the pop, and taken even when the answer is rejected below.
  if (edit_text) *edit_text = std::move(from.front().edit_text);
  from.pop_front();
  // The answer is used up even when it is refused. For example, IDOK given to a Yes/No box is
  // discarded and `fallback` is returned.
  if (!offered.empty() && std::find(offered.begin(), offered.end(), answer) == offered.end())
    return fallback;
  return answer;
}

void RecordShownBox(const ShownBox& box) {
  g_shown.push_back(box);
  // The observer is told after the box has been stored, so ShownBoxes already includes it.
  if (g_observer) g_observer(box);
}

const std::vector<ShownBox>& ShownBoxes() { return g_shown; }

void ClearShownBoxes() { g_shown.clear(); }

void SetShownBoxObserver(std::function<void(const ShownBox&)> observer) {
  g_observer = std::move(observer);
}
