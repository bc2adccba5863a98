// The Open and Save As dialogs through which programs (StdOpen, StdSaveAs)
// and Logs (the File menu's Save As) let the user choose a file.
//
// Both work in the current DOS drive and directory, which they change. The
// name field takes a file name, a directory, a pattern ("*.txt") or a path
// ending in one: a directory or pattern is gone into and shown, a plain
// name is accepted. A pattern given is remembered for the next dialog.
#pragma once

#include <optional>
#include <string>

#include "platform/win_types.h"

namespace mvn {

enum class FileDialogKind { kOpen, kSaveAs };

// The texts that replace the dialog's own label, accept button and cancel
// button when not empty.
struct FileDialogTexts {
  std::string label;
  std::string accept;
  std::string cancel;
};

// The chosen full name (lower case), or nothing when the user cancelled.
// The Open dialog accepts only a file that exists; Save As asks before an
// existing file is replaced.
std::optional<std::string> FileDialog(FileDialogKind kind, const std::string& initial,
                                      const FileDialogTexts& texts);

// The Save As dialog for the text of a window's text area (its first
// child): the chosen file gets the whole text. True when it was written.
bool SaveWindowTextAs(HWND window);

// The pattern the dialogs remember, for tests ("" at start).
std::string RememberedPattern();
void SetRememberedPattern(const std::string& pattern);

}  // namespace mvn
