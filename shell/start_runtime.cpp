// Start-up of the runtime.
#include "shell/start_runtime.h"

#include <cfenv>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "core/executor_hooks.h"
#include "core/program_forms.h"
#include "files/file_tool.h"
#include "library/system_values.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/kernel/dos_path.h"
#include "platform/kernel/module.h"
#include "platform/user/cursor.h"
#include "platform/user/msgbox.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "runtime/math_errors.h"
#include "runtime/output_buffer.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"
#include "runtime/runtime_state.h"
#include "shell/event_loop.h"
#include "shell/frame_window.h"
#include "shell/reset_tools.h"
#include "shell/system_window_hooks.h"
#include "tools/font/font_window.h"
#include "tools/form/form_window.h"
#include "tools/framework/font_table.h"
#include "tools/log/log_window.h"
#include "tools/menu/menu_bar.h"
#include "tools/menu/menu_window.h"
#include "views/chart/chart_window.h"
#include "views/board/board_window.h"
#include "views/sheet/sheet_window.h"
#include "tools/scheduler/scheduler_window.h"

namespace mvn {
namespace {

constexpr char kInvalidFileText[] = "Invalid file format.";
constexpr char kNoMemoryText[] = "Not enough memory.";
constexpr int kTimerFailed = 1355;  // "Unable to start the system timer."

// One static instance shared by start-up, the accessors below and FreeStartResources; the file
// stays open after start-up so the icon and programs can be read from it later.
struct StartState {
  StartHooks hooks;
  std::unique_ptr<FileByteSource> file;
  std::optional<ApplicationDirectory> directory;
  HBITMAP pattern_bitmap = 0;
  HBRUSH pattern_brush = 0;
};

StartState& State() {
  static StartState state;
  return state;
}

// No owner window, since the frame may not exist yet; task-modal so the box blocks the whole task,
// titled with the runtime's frame title.
void StartFailureBox(const char* text) {
  MessageBox(0, text, Runtime().frame_title.c_str(), MB_TASKMODAL | MB_ICONEXCLAMATION | MB_OK);
}

// A monochrome bitmap's rows are word aligned, so the 8 rows take 2 bytes each (16 in all) and
// only the first byte of each pair is drawn: 0xAA then 0x55 gives pixels that alternate along a
// row and from row to row.
bool MakePatternBrush() {
  StartState& state = State();
  // Rows of 16-bit words: 0xAAAA and 0x5555 alternating.
  static constexpr BYTE kRows[16] = {0xAA, 0xAA, 0x55, 0x55, 0xAA, 0xAA, 0x55, 0x55,
                                     0xAA, 0xAA, 0x55, 0x55, 0xAA, 0xAA, 0x55, 0x55};
  state.pattern_bitmap = CreateBitmap(8, 8, 1, 1, kRows);
  if (state.pattern_bitmap == 0) return false;
  state.pattern_brush = CreatePatternBrush(state.pattern_bitmap);
  return state.pattern_brush != 0;
}

// The full DOS name of a file, for the directories the runtime keeps.
std::string FullDosName(const std::string& name, std::string* host) {
  // Empty on any resolve failure, and callers treat empty as failure; host is written only when
  // the path resolves.
  DosPath path;
  if (ResolveDosPath(name, &path) != 0) return {};
  if (host != nullptr) *host = path.host;
  return path.dos;
}

// Reads the header and the program directory and keeps the file open.
bool ReadApplication(const std::string& name) {
  // Runtime state is changed only after the directory has been read, so a failed read leaves
  // options, font and title as they were; font and title from the header replace the defaults only
  // when non-empty.
  StartState& state = State();
  if (name.empty()) return false;
  std::string host;
  std::string dos = FullDosName(name, &host);
  if (dos.empty()) return false;
  auto file = std::make_unique<FileByteSource>();
  if (!file->open(host)) return false;
  // A protected application stores its directory with the block scrambler.
  const BlockUnscrambler unscramble = [](std::span<std::uint8_t> block) { ScrambleBlock(block); };
  std::optional<ApplicationDirectory> directory = ReadApplicationDirectory(*file, unscramble);
  if (!directory) return false;
  RuntimeState& runtime = Runtime();
  runtime.app_directory = DirectoryOfPath(dos);
  runtime.options = directory->header.options;
  if (!directory->header.font.empty()) runtime.font_spec = directory->header.font;
  if (!directory->header.title.empty()) SetFrameTitle(directory->header.title);
  state.file = std::move(file);
  state.directory = std::move(directory);
  return true;
}

// The application icon becomes the frame class's icon; a missing or damaged
// icon leaves the frame without one.
void LoadApplicationIcon(HWND frame) {
  StartState& state = State();
  if (!state.file) return;
  std::optional<IconImage> icon = ReadApplicationIcon(*state.file);
  if (!icon) return;
  // The colour image through a device-independent bitmap into device pixels.
  std::vector<std::uint8_t> info_bytes(sizeof(BITMAPINFOHEADER) + icon->colour_table.size());
  BITMAPINFOHEADER header;
  header.biWidth = icon->width;
  header.biHeight = icon->height;
  header.biPlanes = 1;
  header.biBitCount = icon->bits_per_pixel;
  std::memcpy(info_bytes.data(), &header, sizeof header);
  std::memcpy(info_bytes.data() + sizeof header, icon->colour_table.data(),
              icon->colour_table.size());
  const auto* info = reinterpret_cast<const BITMAPINFO*>(info_bytes.data());
  HDC dc = GetDC(0);
  HBITMAP image = CreateDIBitmap(dc, &header, CBM_INIT, icon->image.data(), info, DIB_RGB_COLORS);
  ReleaseDC(0, dc);
  if (image == 0) return;
  // Four bytes per pixel, matching the 32 bits per pixel given to CreateIcon: a 32 x 32 icon needs
  // 1024 pixels, 4096 bytes; any shorter read abandons the icon.
  std::size_t pixels = static_cast<std::size_t>(icon->width) * static_cast<std::size_t>(icon->height);
  std::vector<std::uint8_t> device(pixels * 4);
  LONG got = GetBitmapBits(image, static_cast<LONG>(device.size()), device.data());
  DeleteObject(image);
  if (got != static_cast<LONG>(device.size())) return;
  // The mask is stored bottom row first; the icon wants the top row first.
  std::size_t row = static_cast<std::size_t>(icon->width) / 8;
  std::vector<std::uint8_t> mask(icon->mask.size());
  std::size_t rows = row != 0 ? icon->mask.size() / row : 0;
  for (std::size_t r = 0; r < rows; ++r) {
    std::memcpy(mask.data() + r * row, icon->mask.data() + (rows - 1 - r) * row, row);
  }
  HICON handle = CreateIcon(0, icon->width, icon->height, 1, 32, mask.data(), device.data());
  // Setting the class icon gives it to the frame class; when CreateIcon fails nothing is set.
  if (handle != 0) SetClassWord(frame, GCW_HICON, handle);
}

void ReadScreenMetrics() {
  HDC dc = GetDC(0);
  ScreenMetrics& screen = Runtime().screen;
  screen.pixels_per_inch_x = GetDeviceCaps(dc, LOGPIXELSX);
  screen.pixels_per_inch_y = GetDeviceCaps(dc, LOGPIXELSY);
  // Square pixels when the horizontal and vertical aspect values are equal.
  screen.square_pixels = GetDeviceCaps(dc, ASPECTX) == GetDeviceCaps(dc, ASPECTY);
  ReleaseDC(0, dc);
}

void TakeRuntimeDirectory() {
  char module[4096] = {};
  // When the module name cannot be read, runtime_directory keeps its earlier value.
  if (GetModuleFileName(0, module, sizeof module) <= 0) return;
  Runtime().runtime_directory = DirectoryOfPath(FullDosName(module, nullptr));
}

void ShowFrameAtStart(HWND frame, int show_command) {
  std::uint8_t options = Runtime().options;
  // Without kOptionShowFrame the frame is not shown here at all; maximized takes precedence over
  // minimized, and otherwise the caller's show command is used.
  if ((options & kOptionShowFrame) == 0) return;
  if ((options & kOptionMaximized) != 0) {
    show_command = SW_SHOWMAXIMIZED;
  } else if ((options & kOptionMinimized) != 0) {
    show_command = SW_SHOWMINIMIZED;
  }
  ShowWindow(frame, show_command);
}

void InstallRunControlHooks() {
  RunControlHooks hooks;
  hooks.pump_messages = PumpMessages;
  hooks.tick_count = [] { return static_cast<std::uint32_t>(GetTickCount()); };
  hooks.loop_ended = QuitReceived;
  hooks.show_failed_run = ShowFailedRun;
  hooks.close_frame = [] { CloseFrame(); };
  // Calls the frame's hook only when one is installed.
  hooks.enable_program_menus = [] {
    if (const auto& enable = FrameCommandHooks().enable_program_menus) enable(true);
  };
  // The hourglass while a program runs.
  hooks.running_changed = [](bool running) { SetCursor(running ? LoadCursor(0, IDC_WAIT) : 0); };
  SetRunControlHooks(std::move(hooks));
}

// An empty hook counts as success.
bool Call(const std::function<bool()>& hook) { return !hook || hook(); }

// Callers pass 0 before the frame exists, and then only the box is shown.
StartResult FailNoMemory(HWND frame) {
  StartFailureBox(kNoMemoryText);
  if (frame != 0 && IsWindow(frame)) DestroyFrame();
  return StartResult::kNoMemory;
}

}  // namespace

StartHooks& StartCommandHooks() { return State().hooks; }

ByteSource* OpenApplicationFile() { return State().file.get(); }

const ApplicationDirectory* ProgramDirectory() {
  const StartState& state = State();
  // Null before a successful ReadApplication and in --program mode.
  return state.directory ? &*state.directory : nullptr;
}

HBRUSH PatternBrush() { return State().pattern_brush; }

// For main.mvn this gives RUN"main.mvn"; the name is inserted as it stands.
std::string StartCommandText(std::string_view program_name) {
  std::string text = "RUN\"";
  text += program_name;
  text += '"';
  return text;
}

StartResult StartRuntime(const StartOptions& options) {
  StartState& state = State();
  // State is reset first so that each start begins from the defaults.
  ResetRuntimeState();
  ClearErrorState();

  // Window classes and the pattern brush.
  std::string frame_class = RegisterFrameClass(options.instance);
  RegisterLogClass(options.instance);
  RegisterFontClass(options.instance);
  RegisterFileClass(options.instance);
  RegisterFormClass(options.instance);
  RegisterMenuClass(options.instance);
  RegisterChartClass(options.instance);
  RegisterSheetClass(options.instance);
  RegisterBoardClass(options.instance);
  RegisterSchedulerClass(options.instance);
  // Every class is registered before checking, but only the frame class and the pattern brush can
  // fail the start here.
  if (frame_class.empty() || !MakePatternBrush()) return FailNoMemory(0);
  // The language is set up before any file is read.
  if (!Call(state.hooks.init_language)) return FailNoMemory(0);

  // The application file, or the program file run without one.
  std::string start_name;
  if (options.program_file.empty()) {
    if (!ReadApplication(options.app_file)) {
      StartFailureBox(kInvalidFileText);
      FreeStartResources();
      return StartResult::kInvalidFile;
    }
    const ApplicationDirectory& directory = *state.directory;
    // The start program is the directory's start entry; an empty directory leaves start_name
    // empty.
    if (!directory.entries.empty()) start_name = directory.entries[directory.start_entry()].name;
  } else {
    std::string dos = FullDosName(options.program_file, nullptr);
    if (dos.empty()) {
      StartFailureBox(kInvalidFileText);
      FreeStartResources();
      return StartResult::kInvalidFile;
    }
    // With --program the options are fixed to abort-by-dialog and a shown frame, and the start
    // name is the program's full DOS name.
    Runtime().options = kOptionDialogAbort | kOptionShowFrame;
    Runtime().app_directory = DirectoryOfPath(dos);
    start_name = dos;
  }

  // Runtime().options is set in both branches above, so the frame is made with the application's
  // or the fixed options.
  HWND frame = CreateFrameWindow(options.instance, frame_class, Runtime().options);
  if (frame == 0) return FailNoMemory(0);
  InitMenuBar(frame);
  LoadApplicationIcon(frame);
  ReadScreenMetrics();
  TakeRuntimeDirectory();
  // Logs take the default font as they are made.
  if (!CreateDefaultFont(Runtime().font_spec)) return FailNoMemory(frame);
  if (!Call(state.hooks.init_tools)) return FailNoMemory(frame);
  ShowFrameAtStart(frame, options.show_command);

  // The predefined Logs and the defaults.
  HWND client = FrameClient();
  // Both predefined Logs are required; either one failing ends the start as out of memory.
  if (CreateLogWindow(client, kPrintLogNumber, "Print Log", kDefaultLogStyle) == 0 ||
      CreateLogWindow(client, kErrorLogNumber, "Error Log", kDefaultLogStyle) == 0) {
    return FailNoMemory(frame);
  }
  // These hooks look up the frame window, so they are installed only after it exists.
  InstallSystemWindowHooks();
  ExecutorStatementHooks().reset_tools = ResetTools;
  ResetOutputBuffer();
  ResetSystemValues(true);

  // Arithmetic never traps: IEEE exceptions stay masked and the flags are
  // read after operations.
  if (ProgramRunner* runner = CurrentProgramRunner()) runner->ResetExecutor();
  std::feclearexcept(FE_ALL_EXCEPT);
  ResetMathErrors();

  InstallRunControlHooks();
  // A timer that cannot be set only warns; the start goes on without it.
  if (SetTimer(frame, kSystemTimerId, kSystemTimerInterval, nullptr) == 0) {
    WarningBox(kTimerFailed);
  }
  InstallDialogFilter((Runtime().options & kOptionDialogAbort) != 0);

  // StartResult::kStarted is returned whether or not the start program's run succeeds.
  RunCommand(kSourceStart, StartCommandText(start_name), false);
  return StartResult::kStarted;
}

void FreeStartResources() {
  StartState& state = State();
  // Handles are zeroed after deletion, so a second call deletes nothing again; the brush goes
  // before the bitmap it was made from.
  state.directory.reset();
  state.file.reset();
  if (state.pattern_brush != 0) DeleteObject(state.pattern_brush);
  if (state.pattern_bitmap != 0) DeleteObject(state.pattern_bitmap);
  state.pattern_brush = 0;
  state.pattern_bitmap = 0;
}

}  // namespace mvn
