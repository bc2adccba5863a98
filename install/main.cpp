// install: installs an application from its distribution disks as its
// install.inf says.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "install/install_run.h"
#include "platform/dde/dde_transport.h"
#include "platform/host/application.h"
#include "platform/user/msgbox.h"

namespace {

constexpr char kUsage[] =
    "Usage: mvn-install [--headless] [--answers FILE]   (install in the build tree)\n"
    "Installs an application as the install.inf of the current directory (or of the\n"
    "program's own directory) says: copies its files, writes its INI entries and\n"
    "builds its menu groups.\n"
    "\n"
    "  --headless      show no window; boxes and dialogs take their answers from\n"
    "                  --answers, else their default button (implied without a display)\n"
    "  --answers FILE  one answer a line, for the boxes and dialogs in the order they\n"
    "                  come: OK, CANCEL, YES, NO, RETRY, IGNORE (Skip), ABORT (Exit)\n"
    "                  or a number; \"OK text\" types text into the dialog's edit field\n"
    "                  (the destination directory, or a disk's directory)\n"
    "  --help          this text\n"
    "\n"
    "Exit status: 0 installed (or stopped by the user's choice), 1 install.inf\n"
    "missing, unusable or refused, or a directory could not be made, 2 unusable\n"
    "command line, 3 a question came up with no answer left in a headless run.\n";

// A non-empty X11 or Wayland display variable counts as a display; either one suffices.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Prints the reason, then the whole usage text, to stderr, and yields the command-line exit status
// (2 in the usage text).
int Unusable(const std::string& why) {
  std::fprintf(stderr, "install: %s\n%s", why.c_str(), kUsage);
  return kInstallUsage;
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display the run is headless even when --headless is not given.
  bool headless = !HasDisplay();
  std::string answers;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(kUsage, stdout);
      return kInstallDone;
    }
    if (arg == "--headless") {
      headless = true;
    } else if (arg == "--answers" && i + 1 < argc) {
      answers = argv[++i];
    } else {
      return Unusable("unknown option " + std::string(arg));
    }
  }
  // Platform setup comes before loading the answers, so a broken window system is reported ahead
  // of a bad answer file.
  if (!PlatformInit(argc, argv, headless)) return Unusable("the window system cannot be used");
  // An empty answers string means no --answers was given, and boxes then take their default
  // button.
  if (!answers.empty()) {
    if (const AnswerFileError error = LoadScriptedAnswers(answers); error != AnswerFileError::kNone)
      return Unusable("cannot use the answers in " + answers + ": " + AnswerFileErrorText(error));
  }
  if (headless) {
    // In a headless run every box's caption and text go to stdout, flushed at once so the lines
    // appear in order even when output is piped.
    SetShownBoxObserver([](const ShownBox& box) {
      std::printf("%s: %s\n", box.caption.c_str(), box.text.c_str());
      std::fflush(stdout);
    });
  }
  std::error_code error;
  // Finds the program's own path through Linux's /proc link. On failure the error code is set, and
  // RunInstaller then gets an empty directory.
  const std::filesystem::path program = std::filesystem::canonical("/proc/self/exe", error);
  // Program Manager is talked to over the session bus; without one its
  // groups are skipped.
  StartDdeTransport();
  const InstallExit status = RunInstaller(error ? std::string() : program.parent_path().native());
  // Teardown runs in the reverse order of startup: DDE transport first, then the platform.
  StopDdeTransport();
  PlatformShutdown();
  // The InstallExit value becomes the process exit status.
  return status;
}
