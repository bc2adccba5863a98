/*
 * Drives one installation in a fixed order. It registers the no-person handler, finds and loads
 * install.inf, refuses unsafe scripts, creates the main window, takes the current directory as
 * source and makes the library directory. It then asks for options, copies the selected groups,
 * builds Program Manager groups, writes INI entries and reports completion. An early failure shows
 * a message box and returns kInstallFailed. The handler only records an unanswered question, and
 * Stopped turns that record into the exit status when the options dialog ends the run.
 */
#include "install/install_run.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "install/copy_groups.h"
#include "install/ini_entries.h"
#include "install/install_texts.h"
#include "install/installer.h"
#include "install/options_dialog.h"
#include "install/progman_client.h"
#include "install/progman_groups.h"
#include "install/progress_controls.h"
#include "install/quit_request.h"
#include "install/script_checks.h"
#include "platform/kernel/dos_directory.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/profile.h"
#include "platform/user/controls.h"
#include "platform/user/cursor.h"
#include "platform/user/msgbox.h"
#include "platform/user/window.h"

namespace {

constexpr char kMainClass[] = "MvnInstall";
constexpr char kScriptName[] = "install.inf";

// Set by the handler registered in RunInstaller whenever a question finds no answer.
bool g_no_person = false;

void Report(const char* text, UINT icon) {
  MessageBox(0, text, kCaptionInstall, MB_OK | icon | MB_TASKMODAL);
}

// install.inf in the current directory, else beside the program.
std::string FindScript(const std::string& program_directory) {
  std::error_code error;
  // The current directory comes first. An empty entry, as when the current directory cannot be
  // read, is skipped.
  for (const std::string& directory : {std::filesystem::current_path(error).native(), program_directory}) {
    if (directory.empty()) continue;
    const std::string path = HostPathInDirectory(directory, kScriptName);
    if (std::filesystem::is_regular_file(path, error)) return path;
  }
  return {};
}

HWND CreateMainWindow() {
  WNDCLASS wc;
  wc.lpfnWndProc = APPWNDPROC;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kMainClass;
  // A failed registration of either class returns 0, which RunInstaller reports as a lack of
  // memory.
  if (!RegisterClass(&wc) || !RegisterProgressControls(0)) return 0;
  RegisterStandardControls();
  return CreateWindow(kMainClass, "", WS_OVERLAPPED, 0, 0, 0, 0, 0, 0, 0, nullptr);
}

// The library directory, "W:subdir": a directory below the Windows
// directory (the one that holds WIN.INI), made when it is not there.
bool MakeLibraryDirectory(Installer& installer) {
  const std::string libdir = GetReference(installer.script, "data.libdir").value_or("");
  // A libdir that does not start with "W:" leaves paths.library as it was and is not an error.
  if (libdir.size() < 2 || libdir[0] != 'W' || libdir[1] != ':') return true;
  const std::filesystem::path windows = std::filesystem::path(WinIniPath()).parent_path();
  std::error_code error;
  std::filesystem::create_directories(windows, error);
  // "W:MVN" becomes the directory MVN joined to the directory that holds WIN.INI.
  installer.paths.library = JoinDosPath(windows.native(), libdir.substr(2));
  DosPath path;
  // An existing directory is enough; only a missing one is made.
  if (ResolveDosPath(installer.paths.library, &path) == 0 && path.directory) return true;
  return DosMakeDir(installer.paths.library.c_str()) == 0;
}

// Refuses a script whose paths lead out of their places or whose texts
// would break Program Manager's commands, before anything is written.
bool AcceptScript(const ScriptImage& script) {
  const char* format = kTextBadScriptPath;
  // The escaping-path check runs first, so when both checks fail only the path is reported.
  std::optional<std::string> refused = FirstEscapingPath(script);
  if (!refused) {
    format = kTextBrokenCommand;
    refused = FirstBrokenCommandText(script);
  }
  if (!refused) return true;
  char text[512];
  std::snprintf(text, sizeof text, format, refused->c_str());
  Report(text, MB_ICONEXCLAMATION);
  return false;
}

InstallExit Stopped() { return g_no_person ? kInstallNoPerson : kInstallDone; }

}  // namespace

InstallExit RunInstaller(const std::string& program_directory) {
  SetNoPersonHandler([](const std::string& why) {
    std::fprintf(stderr, "install: %s, and no answer is left to give\n", why.c_str());
    g_no_person = true;
  });
  const std::string script_path = FindScript(program_directory);
  if (script_path.empty()) {
    Report(kTextNoScript, MB_ICONEXCLAMATION);
    return kInstallFailed;
  }
  Installer installer;
  if (!LoadScript(script_path, &installer.script)) {
    Report(kTextNoMemory, MB_ICONEXCLAMATION);
    return kInstallFailed;
  }
  if (!AcceptScript(installer.script)) return kInstallFailed;
  installer.main_window = CreateMainWindow();
  if (!installer.main_window) {
    Report(kTextNoMemory, MB_ICONEXCLAMATION);
    return kInstallFailed;
  }
  std::error_code error;
  installer.paths.source = std::filesystem::current_path(error).native();
  if (!MakeLibraryDirectory(installer)) {
    Report(kTextNoLibraryDirectory, MB_ICONEXCLAMATION);
    DestroyWindow(installer.main_window);
    return kInstallFailed;
  }
  ReadOptions(installer);
  if (!RunOptionsDialog(installer)) {
    DestroyWindow(installer.main_window);
    return Stopped();
  }
  switch (CopyAppTree(installer)) {
    case CopyOutcome::kCopied: break;
    // A stop or a missing answer during copying ends the run before any groups or INI entries are
    // written.
    case CopyOutcome::kStopped: return kInstallDone;
    case CopyOutcome::kNoPerson: return kInstallNoPerson;
  }
  {
    // The block ends the Program Manager client's lifetime before the INI entries are written.
    DdeProgman progman;
    BuildProgramGroups(installer, progman);
  }
  WriteIniEntries(installer.script);
  Report(kTextComplete, MB_ICONINFORMATION);
  DestroyWindow(installer.main_window);
  return kInstallDone;
}
