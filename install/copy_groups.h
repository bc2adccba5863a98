// Copying the file groups of [app.tree] that belong to selected options,
// with the progress dialog, disk prompts and error choices.
#pragma once

#include "install/installer.h"

enum class CopyOutcome {
  kCopied,
  kStopped,   // the user chose to quit
  kNoPerson,  // a question came up that nobody was there to answer
};

CopyOutcome CopyAppTree(Installer& installer);

// Lets waiting messages run; F3 asks to quit. False once the quit message
// has come (the user confirmed quitting).
bool LetMessagesRun(HWND main_window);
