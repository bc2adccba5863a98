// MvnRun: runs a Morvane application file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/dll_table.h"
#include "core/executor_hooks.h"
#include "core/program_runner.h"
#include "core/source_table.h"
#include "core/system_modules.h"
#include "files/data_file_names.h"
#include "files/file_calls.h"
#include "library/register_library.h"
#include "platform/host/application.h"
#include "platform/host/host_diagnostics.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/module.h"
#include "platform/user/msgbox.h"
#include "platform/user/system_routines.h"
#include "platform/user/timer.h"
#include "runtime/run_control.h"
#include "shell/command_line.h"
#include "shell/end_session.h"
#include "shell/event_loop.h"
#include "shell/final_logs.h"
#include "shell/frame_window.h"
#include "shell/pending_runs.h"
#include "shell/runtime_report_host.h"
#include "shell/script_player.h"
#include "shell/shutdown.h"
#include "shell/start_runtime.h"
#include "tools/dde/dde_calls.h"
#include "tools/dde/dde_serve.h"
#include "tools/font/font_calls.h"
#include "tools/form/form_calls.h"
#include "tools/form/form_events.h"
#include "tools/framework/tool_events.h"
#include "tools/help/help_calls.h"
#include "tools/log/log_calls.h"
#include "tools/log/log_edit_commands.h"
#include "tools/menu/menu_bar.h"
#include "tools/menu/menu_calls.h"
#include "tools/print/print_calls.h"
#include "tools/print/print_job.h"
#include "tools/print/printer_setup.h"
#include "views/chart/chart_calls.h"
#include "views/board/board_calls.h"
#include "views/sheet/sheet_calls.h"
#include "tools/scheduler/scheduler_calls.h"
#include "tools/scheduler/scheduler_state.h"
#include "tools/scheduler/scheduler_window.h"

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Program files and libraries are named by DOS names; the platform layer
// maps them to host files.
bool ResolveProgramName(std::string_view name, std::string* host, std::string* full, bool* exists) {
  DosPath path;
  if (ResolveDosPath(name, &path) != 0) return false;
  *host = path.host;
  *full = path.dos;
  *exists = path.exists && !path.directory;
  return true;
}

std::string HostDirectory(std::string_view directory) {
  DosPath path;
  return ResolveDosPath(directory, &path) == 0 ? path.host : std::string();
}

// EXTERNAL routines of "user", "kernel" and "gdi" are the platform
// layer's own; its built-in modules are looked up, never loaded.
void* SystemEntry(int module, std::string_view name, int ordinal) {
  static const char* const kModules[] = {"user", "kernel", "gdi"};
  if (module < 0 || module > 2) return nullptr;
  HINSTANCE handle = LoadLibrary(kModules[module]);
  FARPROC entry = ordinal != 0 ? GetProcAddress(handle, static_cast<WORD>(ordinal))
                               : GetProcAddress(handle, std::string(name).c_str());
  return reinterpret_cast<void*>(entry);
}

// Help files are looked for along _LoadDir, as data files are.
std::string FindHelpFile(std::string_view name) {
  const auto found = mvn::ResolveDataFileName(name, mvn::NameSearch::kExisting);
  if (!found || !found->exists || found->directory) return {};
  DosPath path;
  return ResolveDosPath(found->full, &path) == 0 ? path.host : std::string();
}

bool StartLanguage() {
  if (!mvn::StartLanguageCore()) return false;
  mvn::RegisterLibrary();
  mvn::RegisterLogCalls();
  mvn::RegisterFontCalls();
  mvn::RegisterPrintCalls();
  mvn::RegisterFileCalls();
  mvn::RegisterFormCalls();
  mvn::RegisterMenuCalls();
  mvn::RegisterChartCalls();
  mvn::RegisterSheetCalls();
  mvn::RegisterBoardCalls();
  mvn::RegisterDdeCalls();
  mvn::RegisterSchedulerCalls();
  mvn::RegisterHelpCalls();
  mvn::SetProgramFiles({mvn::OpenApplicationFile, mvn::ProgramDirectory, ResolveProgramName});
  mvn::SetLibraryDirectoryMapper(HostDirectory);
  RegisterSystemRoutines();
  mvn::SetSystemEntryLookup(SystemEntry);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace mvn;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  CommandLine line;
  std::string error;
  if (!ParseCommandLine(args, HasDisplay(), line, error)) {
    std::fprintf(stderr, "MvnRun: %s\n\n%s", error.c_str(), CommandLineUsage().c_str());
    return kExitUnusable;
  }
  if (line.help) {
    std::fputs(CommandLineUsage().c_str(), stdout);
    return kExitSuccess;
  }
  if (line.version) {
    std::puts("MvnRun 1.0");
    return kExitSuccess;
  }

  SetVerboseDiagnostics(line.verbose);
  if (!line.clock_start.empty()) UseSimulatedClock(*ClockStartSeconds(line.clock_start));
  if (!PlatformInit(argc, argv, line.headless)) {
    std::fputs("MvnRun: the window system cannot be started\n", stderr);
    return kExitUnusable;
  }
  if (const AnswerFileError answers = line.answers_file.empty()
                                          ? AnswerFileError::kNone
                                          : LoadScriptedAnswers(line.answers_file);
      answers != AnswerFileError::kNone) {
    std::fprintf(stderr, "MvnRun: cannot use the answers in %s: %s\n", line.answers_file.c_str(),
                 AnswerFileErrorText(answers).c_str());
    PlatformShutdown();
    return kExitUnusable;
  }

  std::vector<ScriptLine> script;
  if (std::string why; !line.script_file.empty() && !ReadInputScript(line.script_file, script, why)) {
    std::fprintf(stderr, "MvnRun: cannot use the script %s: %s\n", line.script_file.c_str(), why.c_str());
    PlatformShutdown();
    return kExitUnusable;
  }

  RuntimeReportHost host;
  FinalLogs logs(line.print_log_file, line.error_log_file);
  if (line.headless) {
    host.print_mirror = stdout;
    host.error_mirror = stderr;
    // Nobody sees the boxes: their texts go to standard error.
    SetShownBoxObserver([](const ShownBox& box) {
      std::fprintf(stderr, "%s\n", box.text.c_str());
      std::fflush(stderr);
    });
  }
  host.before_fatal_exit = [&logs] {
    logs.Capture();
    logs.Write();
  };
  // A script that cannot go on (or a headless FormWait or dialog that
  // nobody can answer) ends the run where it stands, with the Logs as they
  // are.
  auto stuck = [&logs](const std::string& why) {
    std::fprintf(stderr, "MvnRun: %s\n", why.c_str());
    logs.Capture();
    logs.Write();
    std::fflush(nullptr);
    std::_Exit(kExitScriptStuck);
  };
  StartInputScript(std::move(script), line.headless, stuck);
  SetNoPersonHandler(stuck);
  LoopHooks().before_wait = ScriptIdleTurn;
  logs.InstallCapture();
  SetReportHost(&host);
  InstallEndSessionSignal();
  LoopHooks().edit_dialog_up = LogDialogUp;
  LoopHooks().print_job_running = PrintingNow;
  FrameCommandHooks().printer_setup = [] { RunPrinterSetup(FrameWindow()); };
  FrameCommandHooks().confirm_drop_print_output = ConfirmEndProgramDocument;
  if (!line.print_dir.empty()) SetPrintDirectory(line.print_dir);
  LoopHooks().form_wait_mode = FormWaitModeNow;
  LoopHooks().form_key = FormKey;
  LoopHooks().form_wait_test = FormWaitPicked;
  FrameCommandHooks().menu_command = MenuCommandEvent;
  FrameCommandHooks().enable_program_menus = EnableProgramMenus;
  ExecutorStatementHooks().reset_menus = ResetMenus;
  LoopHooks().dde_enqueue = QueueDdeMessageFromLoop;
  LoopHooks().dde_serve_one = ServeDDEQueue;
  PendingRunCommandHooks().dde_initiate_registered = DdeInitiateRegistered;
  ShutdownCommandHooks().wait_for_dde = WaitForDdeEnd;
  FrameCommandHooks().help_event = [](HWND active) { DeliverHelpEvent(active); };
  SetHelpFileFinder(FindHelpFile);
  FrameCommandHooks().show_scheduler = ShowScheduler;
  FrameCommandHooks().scheduler_tick = CheckSchedule;
  LoopHooks().scheduler_run_due = RunDueItem;
  LoopHooks().scheduler_tab = [](HWND active, const MSG&) { return SchedulerTab(active); };
  // A started Scheduler with items keeps a headless run alive: a batch
  // application can be a long-lived scheduled job.
  PendingRunCommandHooks().scheduler_has_items = SchedulerWillRun;

  StartCommandHooks().init_language = StartLanguage;
  StartOptions options;
  options.app_file = line.app_file;
  options.program_file = line.program_file;
  StartResult started = StartRuntime(options);
  int status = kExitUnusable;
  if (started == StartResult::kStarted) {
    if (line.headless) {
      // Nobody can close a window that is not shown: the runtime ends once
      // the start run is over and nothing remains that could start another.
      while (!QuitReceived()) {
        PumpMessages(false);
        if (QuitReceived()) break;
        // With a script the user is the script: once it is played out,
        // nobody is left to start a run.
        const bool user_done = line.script_file.empty() ? !AnotherRunPossible(FrameWindow())
                                                         : InputScriptFinished();
        if (user_done) {
          // Nothing could happen after a Cancel: the document is printed
          // rather than lost.
          if (!ConfirmEndProgramDocument()) EndProgramDocument(true);
          DestroyFrame();
          break;
        }
        PumpMessages(true);
      }
    }
    while (!QuitReceived()) PumpMessages(true);
    status = RunsFailed() > 0 ? kExitRunFailed : kExitSuccess;
  }
  // The libraries go last: custom controls of Forms use them until the
  // frame and every window in it are destroyed.
  FreeAllLibraries();
  logs.Write();
  SetReportHost(nullptr);
  PlatformShutdown();
  return status;
}
