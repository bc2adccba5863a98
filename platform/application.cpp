// The Qt application object.
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <memory>

#include "platform/application.h"
#include "platform/input_state.h"
#include "platform/message_queue.h"
#include "platform/window.h"
#include "platform/window_record.h"

namespace {

// Owned only when this code created it; PlatformShutdown releases it.
std::unique_ptr<QApplication> g_app;
// Holds what the caller asked for; IsHeadless also reports true when Qt itself runs offscreen.
bool g_headlessSet = false;

// A display counts only when DISPLAY or WAYLAND_DISPLAY is set and non-empty.
bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool PlatformInit(int& argc, char** argv, bool headless) {
  g_headlessSet = headless;
  if (!QCoreApplication::instance()) {
    // QT_QPA_PLATFORM is read when the application object is built, so it must be set before the
    // construction below.
    if (headless || !HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
    g_app = std::make_unique<QApplication>(argc, argv);
    // Qt adopts the user's locale; numbers must keep "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
  }
  QApplication::setQuitOnLastWindowClosed(false);
  InstallInputFilter();
  // Fails when an existing core application is not a QApplication.
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void PlatformShutdown() {
  // Iterates over a copy, so windows destroyed during the loop cannot disturb the iteration.
  for (HWND top : std::vector<HWND>(TopLevelWindows())) DestroyWindow(top);
  ProcessNativeEvents();
  g_app.reset();
}

bool IsHeadless() {
  return g_headlessSet || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void SetHeadless(bool headless) { g_headlessSet = headless; }
