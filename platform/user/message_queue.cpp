// The application's message queue, sending and dispatching.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <deque>

#include "platform/user/input.h"
#include "platform/user/input_state.h"
#include "platform/user/message.h"
#include "platform/user/message_queue.h"
#include "platform/user/timer.h"
#include "platform/user/timer_queue.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// Messages posted and waiting to be taken, oldest first. WM_QUIT, WM_PAINT and WM_TIMER are not
// kept here. TakeMessage makes them when the queue has nothing that matches.
std::deque<MSG> g_queue;
// A posted quit is only a flag, so it comes after every queued message that matches the filter. A
// second PostQuitMessage only replaces the exit code.
bool g_quitPosted = false;
int g_quitCode = 0;
// The last message PeekMessage returned, with or without removing it. GetMessageTime and
// GetMessagePos read it.
MSG g_lastMessage;
// Nonzero only while DispatchMessage is inside a window procedure. It is saved and restored around
// each call, so a nested dispatch hands back the outer value.
DWORD g_dispatchingNative = 0;
MessageFilter g_filter;

// Stamps the message with the current tick count and cursor position, as they are when it is
// posted or made.
MSG MakeMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hwnd;
  m.message = msg;
  m.wParam = wParam;
  m.lParam = lParam;
  m.time = GetTickCount();
  GetCursorPos(&m.pt);
  return m;
}

bool InRange(UINT msg, UINT first, UINT last) {
  // A range of 0 to 0 means every message. Any other pair is inclusive at both ends.
  return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

// The first window (top-level windows in z-order, each before its children)
// that is visible, matches the filter and has something to repaint.
HWND FindWindowToPaint(HWND hwnd, HWND filter) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w || !(w->style & WS_VISIBLE)) return 0;
  // A window that is not visible hides its whole subtree, because the visibility check above
  // returns before any children are searched. With a filter, only the filtered window itself can
  // match, not its children.
  if (w->hasUpdate && (!filter || filter == hwnd)) return hwnd;
  for (HWND child : w->children)
    if (HWND found = FindWindowToPaint(child, filter)) return found;
  return 0;
}

// Looks in a fixed order: queued messages, then the quit flag, then windows needing paint, then
// due timers. The first match wins.
bool TakeMessage(MSG* out, HWND hwnd, UINT first, UINT last, bool remove) {
  for (auto it = g_queue.begin(); it != g_queue.end(); ++it) {
    if ((hwnd && it->hwnd != hwnd) || !InRange(it->message, first, last)) continue;
    *out = *it;
    if (remove) g_queue.erase(it);
    return true;
  }
  // The quit is only returned when no window filter is given.
  if (g_quitPosted && !hwnd && InRange(WM_QUIT, first, last)) {
    *out = MakeMessage(0, WM_QUIT, static_cast<WPARAM>(g_quitCode), 0);
    if (remove) g_quitPosted = false;
    return true;
  }
  // WM_PAINT is made rather than queued, so `remove` has no effect on it. It is offered again on
  // each call while the window's hasUpdate flag stays set.
  if (InRange(WM_PAINT, first, last)) {
    for (HWND top : std::vector<HWND>(TopLevelWindows())) {
      if (HWND paint = FindWindowToPaint(top, hwnd)) {
        *out = MakeMessage(paint, WM_PAINT, 0, 0);
        return true;
      }
    }
  }
  if (InRange(WM_TIMER, first, last) && TakeDueTimer(hwnd, remove, out)) return true;
  return false;
}

// Blocks in Qt's dispatcher until a native event arrives or the next timer
// is due.
void WaitForNativeEvents() {
  if (!QCoreApplication::instance()) return;
  // Made once and parented to the application. Each wait restarts it for the time until the next
  // timer.
  static QTimer* wake = [] {
    auto* t = new QTimer(QCoreApplication::instance());
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    return t;
  }();
  int due = MillisecondsToNextTimer();
  // A timer is already due, so there is nothing to wait for.
  if (due == 0) return;
  // A simulated clock does not wait for a timer: it moves on to it, once
  // Qt has nothing left to deliver.
  if (SimulatedClock() && due > 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    AdvanceTickCountForTesting(static_cast<DWORD>(due));
    return;
  }
  // A negative `due` starts no wake timer. The wait then lasts until some native event arrives.
  if (due > 0) wake->start(due);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake->stop();
}

}  // namespace

void ProcessNativeEvents() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Deferred deletions are sent explicitly so widgets scheduled with deleteLater are freed even
  // outside a running Qt event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  // The procedure is called directly. The message never enters the queue.
  return CallWindowProc(w->proc, hwnd, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A zero handle is accepted and queues a message for no window. A handle that is no longer a
  // window fails.
  if (hwnd && !IsWindow(hwnd)) return FALSE;
  g_queue.push_back(MakeMessage(hwnd, msg, wParam, lParam));
  return TRUE;
}

void PostInputMessage(const MSG& msg) { g_queue.push_back(msg); }

void PostMessageFirst(const MSG& msg) { g_queue.push_front(msg); }

void PostQuitMessage(int exitCode) {
  g_quitPosted = true;
  g_quitCode = exitCode;
}

void DropQueuedMessages(HWND hwnd) {
  // Leaves a posted quit and any timers untouched.
  std::erase_if(g_queue, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT options) {
  if (!msg) return FALSE;
  // Qt is pumped first so native input waiting there is queued before the search.
  ProcessNativeEvents();
  CheckTimeChange();
  if (!TakeMessage(msg, hwnd, first, last, (options & PM_REMOVE) != 0)) return FALSE;
  g_lastMessage = *msg;
  NoteRetrievedInput(*msg);
  return TRUE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  while (!PeekMessage(msg, hwnd, first, last, PM_REMOVE)) WaitForNativeEvents();
  // Loops, blocking between attempts, until something matches. It is FALSE only for WM_QUIT, which
  // has already been taken.
  return msg->message != WM_QUIT;
}

void WaitMessage() {
  MSG msg;
  while (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) WaitForNativeEvents();
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  // A timer whose lParam holds a callback is delivered to that callback. No window record is
  // needed for this.
  if (msg->message == WM_TIMER && msg->lParam) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, static_cast<UINT>(msg->wParam), GetTickCount());
    return 0;
  }
  const WindowRecord* w = FindWindowRecord(msg->hwnd);
  if (!w) return 0;
  const DWORD saved = g_dispatchingNative;
  g_dispatchingNative = msg->native;
  LRESULT result = CallWindowProc(w->proc, msg->hwnd, msg->message, msg->wParam, msg->lParam);
  g_dispatchingNative = saved;
  return result;
}

DWORD DispatchingNativeEvent() { return g_dispatchingNative; }

DWORD GetMessageTime() { return g_lastMessage.time; }

DWORD GetMessagePos() {
  // Each coordinate keeps only its low 16 bits, so a negative x such as -5 becomes 0xFFFB in the
  // low word.
  return static_cast<DWORD>(MAKELPARAM(static_cast<WORD>(g_lastMessage.pt.x),
                                       static_cast<WORD>(g_lastMessage.pt.y)));
}

MessageFilter SetMessageFilter(MessageFilter filter) {
  MessageFilter old = std::move(g_filter);
  g_filter = std::move(filter);
  return old;
}

BOOL CallMsgFilter(MSG* msg, int code) {
  if (!msg || !g_filter) return FALSE;
  // Copied so that a filter may replace itself while it runs.
  MessageFilter filter = g_filter;
  return filter(code, *msg) ? TRUE : FALSE;
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // A window destroyed since the message was queued yields 0 and its procedure is not called.
  if (!proc || !IsWindow(hwnd)) return 0;
  return proc(hwnd, msg, wParam, lParam);
}
