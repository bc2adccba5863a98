// Stored native input events and their replay to native controls.
#include <QCoreApplication>
#include <QPointer>
#include <array>
#include <memory>

#include "platform/host/input_native_qt.h"
#include "platform/user/input_state.h"

namespace {

struct StoredInput {
  DWORD number = 0;
  QPointer<QObject> target;
  std::unique_ptr<QEvent> event;
  HWND hwnd = 0;
  int modifiers = 0;
  int ch = kTypedNothing;
};

// Messages wait in the queue only briefly; older events are forgotten.
constexpr std::size_t kKept = 256;
std::array<StoredInput, kKept> g_inputs;
DWORD g_next = 0;
const QEvent* g_replaying = nullptr;

StoredInput* Find(DWORD number) {
  if (!number) return nullptr;
  StoredInput& s = g_inputs[number % kKept];
  return s.number == number ? &s : nullptr;
}

}  // namespace

DWORD StoreNativeInput(QObject* target, const QEvent& event, HWND hwnd, int modifiers, int ch) {
  if (++g_next == 0) g_next = 1;
  StoredInput& s = g_inputs[g_next % kKept];
  s.number = g_next;
  s.target = target;
  s.event.reset(event.clone());
  s.hwnd = hwnd;
  s.modifiers = modifiers;
  s.ch = ch;
  return g_next;
}

bool IsReplayingNativeInput(const QEvent* event) { return event && event == g_replaying; }

int NativeInputModifiers(DWORD native) {
  const StoredInput* s = Find(native);
  return s ? s->modifiers : -1;
}

int NativeInputChar(DWORD native) {
  const StoredInput* s = Find(native);
  return s ? s->ch : -1;
}

bool ReplayNativeInput(DWORD native, HWND hwnd) {
  StoredInput* s = Find(native);
  if (!s || s->hwnd != hwnd || !s->target || !s->event) return false;
  // The stored copy stays for later lookups; a fresh copy is delivered.
  std::unique_ptr<QEvent> event(s->event->clone());
  const QEvent* saved = g_replaying;
  g_replaying = event.get();
  QCoreApplication::sendEvent(s->target, event.get());
  g_replaying = saved;
  return true;
}
