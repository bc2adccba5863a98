/*
 * Builds one table of window, timer and drawing routines and hands it to each custom control
 * library as it is loaded. InstallCustomControlHost registers two hooks: Loaded runs when a
 * library is loaded and Unloading runs before it goes. Loaded accepts a library only when it
 * exports both the version and init entries, its version equals kHostVersion and its init accepts
 * the table. Otherwise it reports the library as unloadable, adding a version note on a mismatch.
 * The table is a function-local static, so every library gets the same address for as long as the
 * program runs.
 */
#include "tools/form/custom_control_host.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/dll_table.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text.h"
#include "platform/user/cursor.h"
#include "platform/user/message.h"
#include "platform/user/sys_color.h"
#include "platform/user/system_metrics.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "runtime/reporting.h"

namespace mvn {
namespace {

constexpr int kCannotLoad = 1516;  // "Unable to load DLL "%s"."

// The layout of the table as libraries see it, version 1. It is the
// contract with code built apart from the runtime: only ever extended at
// the end, with a new version.
constexpr std::uint32_t kHostVersion = 1;
using Window = std::uint16_t;
using Handle = std::uint16_t;

// The runtime fills version and size from kHostVersion and sizeof(ControlHost), so a library can
// check how much of the table it may read. Every other field is a plain function pointer in a
// fixed order, so moving or retyping one changes the layout libraries rely on.
struct ControlHost {
  std::uint32_t version;
  std::uint32_t size;
  int (*register_class)(const char*, WNDPROC, int);
  int (*unregister_class)(const char*);
  // The last int is the child window ID; it travels in the menu-handle argument of CreateWindow.
  Window (*create_window)(const char*, const char*, std::uint32_t, int, int, int, int, Window, int);
  int (*destroy_window)(Window);
  LRESULT (*send_message)(Window, UINT, WPARAM, LPARAM);
  int (*post_message)(Window, UINT, WPARAM, LPARAM);
  LRESULT (*def_window_proc)(Window, UINT, WPARAM, LPARAM);
  std::uint16_t (*get_window_word)(Window, int);
  std::uint16_t (*set_window_word)(Window, int, std::uint16_t);
  Window (*get_parent)(Window);
  int (*get_id)(Window);
  void (*get_client_rect)(Window, RECT*);
  int (*move_window)(Window, int, int, int, int, int);
  int (*invalidate)(Window);
  int (*enable_window)(Window, int);
  int (*system_metric)(int);
  unsigned (*set_timer)(Window, unsigned, unsigned);
  int (*kill_timer)(Window, unsigned);
  std::uint32_t (*tick_count)();
  Handle (*begin_paint)(Window, PAINTSTRUCT*);
  void (*end_paint)(Window, const PAINTSTRUCT*);
  Handle (*get_dc)(Window);
  int (*release_dc)(Window, Handle);
  int (*fill_rect)(Handle, const RECT*, Handle);
  Handle (*select_object)(Handle, Handle);
  std::uint32_t (*set_text_color)(Handle, std::uint32_t);
  int (*set_bk_mode)(Handle, int);
  int (*draw_text)(Handle, const char*, int, RECT*, unsigned);
  int (*text_extent)(Handle, const char*, int, SIZE*);
  Handle (*create_pen)(int, int, std::uint32_t);
  int (*delete_object)(Handle);
  void (*move_to)(Handle, int, int);
  int (*line_to)(Handle, int, int);
};

// The records passed through as they are: their layout is the table's.
static_assert(sizeof(RECT) == 16 && offsetof(RECT, bottom) == 12);
// RECT, SIZE and PAINTSTRUCT pointers go to the library unconverted, so these asserts fail the
// build if their sizes or field offsets differ from the layout the table promises.
static_assert(sizeof(SIZE) == 8);
static_assert(offsetof(PAINTSTRUCT, fErase) == 4 && offsetof(PAINTSTRUCT, rcPaint) == 8);

// Returns 1 when the class was registered and 0 otherwise, so the library sees a plain int.
// extra_bytes becomes cbWndExtra, the space for the library's window words.
int RegisterControlClass(const char* name, WNDPROC proc, int extra_bytes) {
  WNDCLASS wc;
  // Global, redrawn whole when resized, arrow cursor, window colour, no icon.
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_GLOBALCLASS;
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra_bytes;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  // A system colour index plus one, cast to a brush, tells the window system to paint the class
  // background in that system colour.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  return RegisterClass(&wc) != 0;
}

const ControlHost& Table() {
  // Built on the first call only, so the table and the pointer given to libraries stay valid until
  // the program ends.
  static const ControlHost table{
      .version = kHostVersion,
      .size = sizeof(ControlHost),
      .register_class = RegisterControlClass,
      .unregister_class = [](const char* name) -> int { return UnregisterClass(name, 0); },
      .create_window = [](const char* cls, const char* text, std::uint32_t style, int x, int y, int w, int h,
                          Window parent, int id) -> Window {
        return CreateWindow(cls, text, style, x, y, w, h, parent, static_cast<HMENU>(id), 0, nullptr);
      },
      .destroy_window = [](Window w) -> int { return DestroyWindow(w); },
      .send_message = SendMessage,
      .post_message = [](Window w, UINT m, WPARAM wp, LPARAM lp) -> int { return PostMessage(w, m, wp, lp); },
      .def_window_proc = DefWindowProc,
      .get_window_word = GetWindowWord,
      .set_window_word = SetWindowWord,
      .get_parent = GetParent,
      .get_id = GetDlgCtrlID,
      .get_client_rect = [](Window w, RECT* r) { GetClientRect(w, r); },
      .move_window = [](Window w, int x, int y, int cx, int cy, int repaint) -> int {
        return MoveWindow(w, x, y, cx, cy, repaint);
      },
      .invalidate = [](Window w) -> int { return InvalidateRect(w, nullptr, TRUE); },
      .enable_window = [](Window w, int enable) -> int { return EnableWindow(w, enable); },
      .system_metric = GetSystemMetrics,
      .set_timer = [](Window w, unsigned id, unsigned ms) -> unsigned { return SetTimer(w, id, ms, nullptr); },
      .kill_timer = [](Window w, unsigned id) -> int { return KillTimer(w, id); },
      .tick_count = []() -> std::uint32_t { return GetTickCount(); },
      .begin_paint = BeginPaint,
      .end_paint = [](Window w, const PAINTSTRUCT* ps) { EndPaint(w, ps); },
      .get_dc = GetDC,
      .release_dc = ReleaseDC,
      .fill_rect = FillRect,
      .select_object = SelectObject,
      .set_text_color = SetTextColor,
      .set_bk_mode = SetBkMode,
      .draw_text = [](Handle dc, const char* text, int length, RECT* r, unsigned format) -> int {
        return DrawText(dc, text, length, r, format);
      },
      .text_extent = [](Handle dc, const char* text, int length, SIZE* size) -> int {
        return GetTextExtentPoint(dc, text, length, size);
      },
      .create_pen = [](int style, int width, std::uint32_t color) -> Handle { return CreatePen(style, width, color); },
      .delete_object = [](Handle object) -> int { return DeleteObject(object); },
      .move_to = [](Handle dc, int x, int y) { MoveTo(dc, x, y); },
      .line_to = [](Handle dc, int x, int y) -> int { return LineTo(dc, x, y); },
  };
  return table;
}

using VersionEntry = std::uint32_t (*)();
using InitEntry = int (*)(const ControlHost*);
using ExitEntry = void (*)();

bool Loaded(LibraryRef library, std::string_view name) {
  const auto version = reinterpret_cast<VersionEntry>(FindLibraryEntry(library, "MvnCustomControlsVersion", 0));
  const auto init = reinterpret_cast<InitEntry>(FindLibraryEntry(library, "MvnCustomControlsInit", 0));
  // Short-circuit order matters: init runs only after both entries are found and the version
  // matches, so a library of another version never receives a table whose layout it would misread.
  if (version && init && version() == kHostVersion && init(&Table())) return true;
  ReportError(kCannotLoad, std::string(name));
  // On a version mismatch a second message gives both numbers, e.g. a library reporting 2 against
  // this runtime's 1.
  if (version && version() != kHostVersion) {
    ReportErrorText("It was built for version " + std::to_string(version()) +
                    " of the custom control interface; this runtime offers version " + std::to_string(kHostVersion) +
                    ".");
  }
  return false;
}

void Unloading(LibraryRef library) {
  // The exit entry is optional; a library without one is unloaded without being told.
  if (const auto exit = reinterpret_cast<ExitEntry>(FindLibraryEntry(library, "MvnCustomControlsExit", 0))) exit();
}

}  // namespace

// Must run before any custom control library is loaded, or that load does not go through Loaded.
void InstallCustomControlHost() { SetLibraryHooks({.custom_controls_loaded = Loaded, .unloading = Unloading}); }

}  // namespace mvn
