// The modal loop shared by dialog boxes and message boxes.
#pragma once

#include "platform/user/dialog.h"

// Creates the dialog, runs it modally with the message filter code given and
// returns its result (-1 when it cannot be made). With `answerWhenIdle` the
// dialog is answered as soon as the queue is empty (headless runs).
int RunDialog(const DialogTemplate& tpl, HWND owner, DLGPROC proc, LPARAM initParam,
              int filterCode, bool answerWhenIdle);
