// Message boxes and the beep.
//
// A box disables its owner and runs its own loop until a button is chosen;
// the message filter sees its messages with code MSGF_MESSAGEBOX. In a
// headless run no box is shown: the next scripted answer (if any) or the
// default button answers it. Every box is recorded in the box log. A shown
// box is a dialog whose buttons are "BUTTON" controls, so the standard
// controls must be registered; a box that cannot be made returns 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/user/answer_file.h"
#include "platform/win_types.h"

int MessageBox(HWND owner, const char* text, const char* caption, UINT style);
BOOL MessageBeep(UINT type);

// A box or dialog that was shown, with its answer.
struct ShownBox {
  std::string text;
  std::string caption;
  UINT style = 0;                     // MB_ style; 0 for dialogs
  std::vector<std::string> buttons;   // button texts in order
  int answer = 0;
};

// Answers for the next boxes and dialogs, used first to last (IDOK, IDYES,
// ... or a dialog's result). An answer a box does not offer falls back to its
// default button.
// A dialog answered so takes its edit text (when there is one and it is
// not empty) into its first edit field.
void SetScriptedAnswers(std::vector<int> answers, std::vector<std::string> edit_texts = {});
// Reads the answers of a file (see answer_file.h) and makes them the
// scripted answers; on failure says why and keeps the answers there were.
AnswerFileError LoadScriptedAnswers(const std::string& path);
// An answer for the next box or dialog, given by an input script: it goes
// before the scripted answers, and a box or dialog that would be shown is
// answered with it instead (as in a headless run).
// A dialog answered so takes `edit_text` (when not empty) into its first
// edit field before it is answered.
void AnswerNextBox(int answer, std::string edit_text = {});
// An AnswerNextBox answer is waiting for its box.
bool NextBoxAnswerWaiting();

// A dialog that needs a person (typed text, a file choice) cannot wait for
// one in a headless run: without an answer for it, the handler is told why
// (MvnRun ends the run) and this returns false. True when the dialog may
// run: a window is shown, an answer waits, script input waits, or no
// handler is set.
bool PersonCanAnswer(const std::string& why);
void SetNoPersonHandler(std::function<void(const std::string& why)> handler);

// Input a script gives a modal dialog of a headless run as a user would,
// typing into it and pressing its keys: whether the script's next line
// does that, and carrying that line out. Set by the script's runner.
struct DialogScriptInput {
  std::function<bool()> pending;
  std::function<void()> play_next;
};
void SetDialogScriptInput(DialogScriptInput input);
bool DialogScriptInputPending();
void PlayDialogScriptInput();
// The record of shown boxes, oldest first.
const std::vector<ShownBox>& ShownBoxes();
void ClearShownBoxes();
// Number of MessageBeep calls since start.
int BeepCount();

// Called with each box as it is answered (the shell prints box texts in a
// headless run); an empty function removes the observer.
void SetShownBoxObserver(std::function<void(const ShownBox&)> observer);
