// Loading and unloading the library, and what the controls share.
#include "ctlset/controls.h"

#include <cstring>

namespace ctlset {
namespace {

// Host() dereferences this without a check, so no control code may run before
// MvnCustomControlsInit has stored the table.
const ControlHost* g_host = nullptr;
bool g_registered = false;

struct ClassInfo {
  const char* name;
  WindowProc proc;
  // The count of 16-bit window words for the class; register_class receives twice this as extra
  // bytes, so CC_ScrollBar's 8 words become 16.
  int words;
};

constexpr ClassInfo kClasses[] = {
    {"CC_Clock", ClockProc, 1},  {"CC_Timer", TimerProc, 6}, {"CC_ScrollBar", ScrollBarProc, 8},
    {"CC_SizeMsg", SizeMsgProc, 0}, {"CC_Lines", LinesProc, 3},
};

constexpr int kTransparent = 1;

}  // namespace

const ControlHost& Host() { return *g_host; }

void SetHost(const ControlHost* host) { g_host = host; }

void NotifyParent(Window control) {
  // Packed(control, 0) puts the control's handle in the low word and notification code 0 in the
  // high word.
  Host().send_message(Host().get_parent(control), kCommand, static_cast<std::uintptr_t>(Host().get_id(control)),
                      Packed(control, 0));
}

Handle BeginControlPaint(Window control, Paint& paint, Handle font, Handle& old_font) {
  const Handle dc = Host().begin_paint(control, &paint);
  const auto brush = static_cast<Handle>(
      Host().send_message(Host().get_parent(control), kControlColor, dc, Packed(control, 0)));
  if (brush) Host().fill_rect(dc, &paint.update, brush);
  // An old_font of 0 also means nothing was selected, so EndControlPaint restores a font only when
  // one was selected here.
  old_font = font ? Host().select_object(dc, font) : 0;
  Host().set_bk_mode(dc, kTransparent);
  return dc;
}

void EndControlPaint(Window control, Paint& paint, Handle old_font) {
  if (old_font) Host().select_object(paint.dc, old_font);
  Host().end_paint(control, &paint);
}

std::intptr_t TextSizeAnswer(Window control, Handle font, const char* text) {
  const Handle dc = Host().get_dc(control);
  const Handle old = font ? Host().select_object(dc, font) : 0;
  Size size{};
  Host().text_extent(dc, text, static_cast<int>(std::strlen(text)), &size);
  if (old) Host().select_object(dc, old);
  Host().release_dc(control, dc);
  // For example, a text extent of 50 x 16 gives Packed(52, 18).
  return Packed(size.cx + 2, size.cy + 2);
}

}  // namespace ctlset

using namespace ctlset;

extern "C" __attribute__((visibility("default"))) std::uint32_t MvnCustomControlsVersion() { return kHostVersion; }

extern "C" __attribute__((visibility("default"))) int MvnCustomControlsInit(const ControlHost* host) {
  // The table may be larger than this library's layout, since only its leading fields are read,
  // but never smaller or of another version.
  if (!host || host->version != kHostVersion || host->size < sizeof(ControlHost)) return 0;
  // A second initialisation does nothing.
  if (g_registered) return 1;
  SetHost(host);
  for (const ClassInfo& c : kClasses) {
    if (!host->register_class(c.name, c.proc, 2 * c.words)) {
      // Any registration failure unregisters every class in the table, including those not yet
      // registered, and answers 0 with g_registered still false.
      for (const ClassInfo& done : kClasses) host->unregister_class(done.name);
      return 0;
    }
  }
  g_registered = true;
  return 1;
}

extern "C" __attribute__((visibility("default"))) void MvnCustomControlsExit() {
  // Calling exit without a successful initialisation, or calling it twice, does nothing.
  if (!g_registered) return;
  for (const ClassInfo& c : kClasses) Host().unregister_class(c.name);
  g_registered = false;
}
