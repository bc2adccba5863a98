/*
 * Copies the file groups of the selected options, with progress and questions for the user.
 * CopyAppTree walks [app.tree] twice. The first walk adds up the line counts of every selected
 * group's section as the progress range. The second hands each group to CopyGroup until one ends
 * in something other than kCopied. CopyGroup copies each section line's source spec (field 1,
 * shown by field 2) into the group's expanded destination and turns failures into disk prompts or
 * error questions. LetMessagesRun runs between files so that the dialog stays live and a confirmed
 * quit ends the copying.
 */
#include "install/copy_groups.h"

#include <cstdio>

#include "install/copy_error_codes.h"
#include "install/copy_prompts.h"
#include "install/file_copy.h"
#include "install/install_texts.h"
#include "install/progress_dialog.h"
#include "install/quit_request.h"
#include "platform/user/dialog.h"
#include "platform/user/message.h"

namespace {

// A line of [app.tree] that names a file group of a selected option.
bool IsSelectedGroup(const Installer& installer, std::size_t line, FileGroupLine* group) {
  return ReadFileGroupLine(installer.script, line, group) && OptionDigitSelected(installer, group->option_digit);
}

CopyOutcome CopyGroup(Installer& installer, const std::string& section, const std::string& destination_spec) {
  const std::string destination = ExpandPathSpec(installer.script, installer.paths, destination_spec);
  const std::vector<std::string> roots =
      AllowedRoots({installer.paths.destination, installer.paths.library});
  for (std::size_t line = FindSection(installer.script, section); line != kNoLine;
       line = NextLine(installer.script, line)) {
    const std::string shown = GetField(installer.script, line, 2).value_or("");
    char text[256];
    std::snprintf(text, sizeof text, kTextCopyingFile, shown.c_str());
    SetProgressLine(kProgressLine2, text);
    if (!LetMessagesRun(installer.main_window)) return CopyOutcome::kStopped;
    const std::string spec = GetField(installer.script, line, 1).value_or("");
    for (;;) {
      CopyFailure failure;
      // The spec is expanded again on every try, after installer.paths may have been changed by
      // the disk prompt.
      const unsigned code = CopySourceSpec(ExpandPathSpec(installer.script, installer.paths, spec),
                                           destination, roots, &failure);
      if (code == 0) break;
      // Only a missing file or path on a spec with a drive letter, such as "A:\DATA\*.DAT", asks
      // for disk A first; a cancelled disk prompt falls through to the error question.
      if ((code == kCopyFileNotFound || code == kCopyPathNotFound) && spec.size() >= 2 && spec[1] == ':') {
        const DiskAnswer disk = AskForDisk(installer, spec[0]);
        if (disk == DiskAnswer::kNoPerson) return CopyOutcome::kNoPerson;
        if (disk == DiskAnswer::kRetry) continue;
      }
      const CopyErrorChoice choice = AskAboutCopyError(installer, code, failure.file);
      if (choice == CopyErrorChoice::kNoPerson) return CopyOutcome::kNoPerson;
      if (choice == CopyErrorChoice::kExit) return CopyOutcome::kStopped;
      // Retry goes round the loop for another try. Skip leaves the line, which still counts
      // towards the progress.
      if (choice == CopyErrorChoice::kSkip) break;
    }
    AdvanceProgress(1);
    if (!LetMessagesRun(installer.main_window)) return CopyOutcome::kStopped;
  }
  return CopyOutcome::kCopied;
}

}  // namespace

bool LetMessagesRun(HWND main_window) {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) return false;
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_F3) {
      RequestQuit(main_window);
      continue;
    }
    if (ProgressWindow() && IsDialogMessage(ProgressWindow(), &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return true;
}

CopyOutcome CopyAppTree(Installer& installer) {
  OpenProgress(installer.main_window);
  SetProgressLine(kProgressLine1, kTextCopying);
  const std::size_t first = FindSection(installer.script, "app.tree");
  int files = 0;
  FileGroupLine group;
  for (std::size_t line = first; line != kNoLine; line = NextLine(installer.script, line))
    if (IsSelectedGroup(installer, line, &group))
      files += CountLines(installer.script, FindSection(installer.script, group.section));
  SetProgressRange(files);
  CopyOutcome outcome = CopyOutcome::kCopied;
  for (std::size_t line = first; line != kNoLine && outcome == CopyOutcome::kCopied;
       line = NextLine(installer.script, line)) {
    if (IsSelectedGroup(installer, line, &group)) outcome = CopyGroup(installer, group.section, group.destination);
  }
  CloseProgress();
  return outcome;
}
