// The application-wide event filter: native input and window-manager events
// become messages in our queue before Qt acts on them, so that the runtime's
// loop decides where input goes.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include "platform/host/codepage_1252.h"
#include "platform/host/input_keymap_qt.h"
#include "platform/host/input_native_qt.h"
#include "platform/user/input.h"
#include "platform/user/input_state.h"
#include "platform/user/message.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// The window a widget belongs to: its own, or that of the nearest ancestor
// that hosts one (the inner widgets of a native control).
HWND WindowOfTarget(QObject* object) {
  // Returns 0 when no widget in the parent chain hosts a window; the filter then leaves the event
  // to Qt.
  for (auto* widget = qobject_cast<QWidget*>(object); widget; widget = widget->parentWidget())
    if (HWND hwnd = WindowOfWidget(widget)) return hwnd;
  return 0;
}

// Input reaches a window only while it and all its ancestors are enabled.
bool AcceptsInput(HWND hwnd) {
  // The walk stops at the first record without WS_CHILD, so an owned top-level window's own parent
  // is not consulted. A broken chain counts as not accepting input.
  for (const WindowRecord* w = FindWindowRecord(hwnd); w; w = FindWindowRecord(w->parent)) {
    if (w->style & WS_DISABLED) return false;
    if (!(w->style & WS_CHILD)) return true;
  }
  return false;
}

// Returns 0 when a parent in the chain has no record.
HWND TopLevelOf(HWND hwnd) {
  while (const WindowRecord* w = FindWindowRecord(hwnd)) {
    if (!(w->style & WS_CHILD)) return hwnd;
    hwnd = w->parent;
  }
  return 0;
}

int ModifierBits(Qt::KeyboardModifiers m) {
  int bits = 0;
  if (m & Qt::ShiftModifier) bits |= MK_SHIFT;
  if (m & Qt::ControlModifier) bits |= MK_CONTROL;
  // The MK_ flags have no bit for Alt, so Alt is recorded as kAltHeld.
  if (m & Qt::AltModifier) bits |= kAltHeld;
  return bits;
}

void NoteModifiers(Qt::KeyboardModifiers m) {
  NoteAsyncKey(VK_SHIFT, m & Qt::ShiftModifier);
  NoteAsyncKey(VK_CONTROL, m & Qt::ControlModifier);
  NoteAsyncKey(VK_MENU, m & Qt::AltModifier);
}

// The native number ties the queued message to the stored Qt event, so it can be replayed or
// queried later.
void Post(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt, DWORD native) {
  MSG msg;
  msg.hwnd = hwnd;
  msg.message = message;
  msg.wParam = wParam;
  msg.lParam = lParam;
  msg.time = GetTickCount();
  msg.pt = pt;
  msg.native = native;
  PostInputMessage(msg);
}

// Returning false, for keys with no virtual-key code, lets Qt handle the event itself; every other
// key is consumed, even when no message is posted.
bool HandleKey(QObject* target, HWND hwnd, QKeyEvent* e) {
  const WORD vk = VirtualKeyFromQt(e->key(), e->modifiers());
  if (!vk) return false;
  const bool down = e->type() == QEvent::KeyPress;
  NoteModifiers(e->modifiers());
  NoteAsyncKey(vk, down);
  // Keys go to the focus window when there is one, not to the widget Qt delivered them to.
  HWND to = IsWindow(GetFocus()) ? GetFocus() : hwnd;
  if (!AcceptsInput(to)) return true;
  const bool alt = (e->modifiers() & Qt::AltModifier) && !(e->modifiers() & Qt::ControlModifier);
  // Alt held without Ctrl, F10, or the Alt key itself make this a system key message.
  const bool sys = alt || vk == VK_F10 || (vk == VK_MENU && !(e->modifiers() & Qt::ControlModifier));
  UINT message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // The bits follow the Windows keystroke layout: a repeat count of 1, the scan code in bits
  // 16..23, extended in 24, Alt in 29, previous state in 30, and release in 31. For example,
  // releasing a key with scan code 0x1E gives 0xC01E0001.
  DWORD lParam = 1 | ((e->nativeScanCode() & 0xFF) << 16);
  if (IsExtendedKey(vk)) lParam |= 1u << 24;
  if (alt) lParam |= 1u << 29;
  if (!down || e->isAutoRepeat()) lParam |= 1u << 30;
  if (!down) lParam |= 1u << 31;
  int ch = kTypedNothing;
  const std::string typed = Utf16To1252(e->text().toStdU16String());
  // Only text that maps to exactly one code-page byte counts as a typed character. Delete never
  // yields one, even when Qt attaches text to it.
  if (typed.size() == 1 && vk != VK_DELETE) ch = static_cast<unsigned char>(typed[0]);
  POINT pt;
  GetCursorPos(&pt);
  DWORD native = StoreNativeInput(target, *e, to, ModifierBits(e->modifiers()), ch);
  // Going through std::int32_t makes bit 31 a sign bit, so a release is a negative 32-bit value.
  Post(to, message, vk, static_cast<LPARAM>(static_cast<std::int32_t>(lParam)), pt, native);
  return true;
}

WPARAM ButtonFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  WPARAM flags = 0;
  if (b & Qt::LeftButton) flags |= MK_LBUTTON;
  if (b & Qt::RightButton) flags |= MK_RBUTTON;
  if (b & Qt::MiddleButton) flags |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (m & Qt::ControlModifier) flags |= MK_CONTROL;
  return flags;
}

// The client message of a mouse event: WM_MOUSEMOVE, or the button's
// down, up or double-click message.
UINT ClientMouseMessage(QEvent::Type type, Qt::MouseButton button, bool doubleClicks) {
  // The down, up and double-click messages of each button are consecutive, so base + 1 is the
  // release and base + 2 is the double click.
  int base = button == Qt::RightButton ? WM_RBUTTONDOWN
             : button == Qt::MiddleButton ? WM_MBUTTONDOWN
                                          : WM_LBUTTONDOWN;
  switch (type) {
    case QEvent::MouseButtonPress: return base;
    case QEvent::MouseButtonRelease: return base + 1;
    // Without CS_DBLCLKS in the window's class, a double click arrives as a second press.
    case QEvent::MouseButtonDblClick: return doubleClicks ? base + 2 : base;
    default: return WM_MOUSEMOVE;
  }
}

bool HandleMouse(QObject* target, HWND hwnd, QMouseEvent* e) {
  auto* widget = qobject_cast<QWidget*>(target);
  QWidget* host = WidgetOfWindow(hwnd);
  if (!widget || !host) return false;
  RECT win;
  GetWindowRect(hwnd, &win);
  // The host widget covers the window rectangle, so adding the window's screen origin to the
  // host-relative point gives the screen point.
  const QPoint local = widget->mapTo(host, e->position().toPoint());
  const POINT screen{win.left + local.x(), win.top + local.y()};
  NoteCursorPos(screen);
  NoteModifiers(e->modifiers());
  NoteAsyncKey(VK_LBUTTON, e->buttons() & Qt::LeftButton);
  NoteAsyncKey(VK_RBUTTON, e->buttons() & Qt::RightButton);
  NoteAsyncKey(VK_MBUTTON, e->buttons() & Qt::MiddleButton);

  // With a capture set, the capturing window gets every mouse event, skips the hit test and treats
  // it as a client-area event.
  HWND to = GetCapture();
  LRESULT hit = HTCLIENT;
  if (!to) {
    // A disabled child is passed over: the press goes to the window it
    // lies on, as if the child were not there.
    to = hwnd;
    for (const WindowRecord* w = FindWindowRecord(to); w && (w->style & WS_CHILD) && (w->style & WS_DISABLED);
         w = FindWindowRecord(to))
      to = w->parent;
    if (!AcceptsInput(to)) return true;
    // WM_NCHITTEST lets the window's procedure decide which part was hit. Negative screen
    // coordinates keep their low 16 bits, for example -5 becomes 0xFFFB.
    hit = SendMessage(to, WM_NCHITTEST, 0,
                      MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)));
    // The IsWindow check is needed because the procedure may have destroyed the window while
    // answering the hit test.
    if (hit == HTNOWHERE || hit == HTTRANSPARENT || hit == HTERROR || !IsWindow(to)) return true;
  }
  const WindowRecord* w = FindWindowRecord(to);
  if (!w) return true;
  UINT message = ClientMouseMessage(e->type(), e->button(), (w->cls->style & CS_DBLCLKS) != 0);
  const bool press = message != WM_MOUSEMOVE && e->type() != QEvent::MouseButtonRelease;
  // Only presses without capture can activate a window, and only when the top-level window is not
  // already active.
  if (press && !GetCapture()) {
    const HWND top = TopLevelOf(to);
    if (top && top != GetActiveWindow()) {
      LRESULT how = SendMessage(to, WM_MOUSEACTIVATE, top, MAKELPARAM(static_cast<WORD>(hit), static_cast<WORD>(message)));
      if (how != MA_NOACTIVATE && how != MA_NOACTIVATEANDEAT) ActivateWindow(top, WA_CLICKACTIVE);
      // With the eat results, the click only activates (or does nothing) and is not delivered.
      if (how == MA_ACTIVATEANDEAT || how == MA_NOACTIVATEANDEAT) return true;
    }
  }
  if (!IsWindow(to)) return true;
  DWORD native = StoreNativeInput(target, *e, to, ModifierBits(e->modifiers()), kTypedNothing);
  if (hit == HTCLIENT) {
    POINT client = screen;
    ScreenToClient(to, &client);
    Post(to, message, ButtonFlags(e->buttons(), e->modifiers()),
         MAKELPARAM(static_cast<WORD>(client.x), static_cast<WORD>(client.y)), screen, native);
  } else {
    if (e->type() == QEvent::MouseButtonDblClick) message = ClientMouseMessage(e->type(), e->button(), true);
    // The non-client messages keep the client ones' order, so the offset carries over. For
    // example, WM_LBUTTONDOWN 0x201 - 0x200 + 0xA0 gives WM_NCLBUTTONDOWN 0xA1. Double clicks
    // there are always reported, whatever the class style.
    Post(to, message - WM_MOUSEMOVE + WM_NCMOUSEMOVE, static_cast<WPARAM>(hit),
         MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)), screen, native);
  }
  return true;
}

bool HandleWheel(QObject* target, HWND hwnd, QWheelEvent* e) {
  // Wheel events go to the focus window, while the position is still computed relative to the
  // widget under the pointer.
  HWND to = IsWindow(GetFocus()) ? GetFocus() : hwnd;
  if (!AcceptsInput(to)) return true;
  RECT win;
  GetWindowRect(hwnd, &win);
  auto* widget = qobject_cast<QWidget*>(target);
  const QPoint local = widget ? widget->mapTo(WidgetOfWindow(hwnd), e->position().toPoint())
                              : e->position().toPoint();
  const POINT screen{win.left + local.x(), win.top + local.y()};
  // The vertical angle delta, 120 per notch on common mice, becomes the signed high word of
  // wParam.
  const auto delta = static_cast<std::int16_t>(e->angleDelta().y());
  DWORD native = StoreNativeInput(target, *e, to, ModifierBits(e->modifiers()), kTypedNothing);
  Post(to, WM_MOUSEWHEEL,
       MAKEWPARAM(static_cast<WORD>(ButtonFlags(e->buttons(), e->modifiers())), static_cast<WORD>(delta)),
       MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y)), screen, native);
  return true;
}

class InputFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    // Events being replayed to native controls pass through untouched, or they would be turned
    // into messages a second time.
    if (IsReplayingNativeInput(event) || !object->isWidgetType()) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        break;
      case QEvent::Close:
      case QEvent::WindowActivate:
      case QEvent::FocusIn:
        // Close, WindowActivate and FocusIn concern a window's own widget, so they skip the search
        // through ancestors used for input.
        return WindowEvent(object, event);
      default:
        return false;
    }
    const HWND hwnd = WindowOfTarget(object);
    if (!hwnd) return false;
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return HandleKey(object, hwnd, static_cast<QKeyEvent*>(event));
      case QEvent::Wheel:
        return HandleWheel(object, hwnd, static_cast<QWheelEvent*>(event));
      default:
        return HandleMouse(object, hwnd, static_cast<QMouseEvent*>(event));
    }
  }

 private:
  // Events of the window system about a window's own widget.
  static bool WindowEvent(QObject* object, QEvent* event) {
    const HWND hwnd = WindowOfWidget(static_cast<QWidget*>(object));
    if (!hwnd) return false;
    switch (event->type()) {
      case QEvent::Close:
        // The window's procedure decides; Qt never closes it by itself.
        event->ignore();
        PostMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
      case QEvent::WindowActivate:
        // A disabled window (the owner of a modal box) is not activated.
        if (GetActiveWindow() != hwnd && !(FindWindowRecord(hwnd)->style & WS_CHILD) &&
            IsWindowEnabled(hwnd))
          ActivateWindow(hwnd, WA_ACTIVE, true);
        // Returning false still lets Qt carry out its own activation.
        return false;
      default:  // FocusIn: a native control took the focus
        // This keeps the layer's focus in step when the user clicks into a native control that Qt
        // focuses directly.
        if (GetFocus() != hwnd && HostIsNativeControl(hwnd)) SetFocus(hwnd);
        return false;
    }
  }
};

}  // namespace

void InstallInputFilter() {
  static InputFilter* filter = nullptr;
  // Only one filter is installed, and only once the application exists. The application object, as
  // parent, owns it.
  if (filter || !QCoreApplication::instance()) return;
  filter = new InputFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}
