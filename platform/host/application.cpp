// The Qt application object.
#include <QApplication>
#include <clocale>
#include <cstdlib>
#include <optional>

#include "platform/dde/dde_transport.h"
#include "platform/host/application.h"
#include "platform/host/host_diagnostics.h"
#include "platform/user/input_state.h"
#include "platform/user/message_queue.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_record.h"

namespace {

// Ended only by PlatformShutdown: tearing Qt down among the static
// destructors at exit can hang.
QApplication* g_app = nullptr;
// Set by SetHeadless (or PlatformInit asking for it); otherwise the Qt
// platform decides.
std::optional<bool> g_headless;

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool PlatformInit(int& argc, char** argv, bool headless) {
  if (headless) g_headless = true;
  if (!QCoreApplication::instance()) {
    if (headless || !HasDisplay()) qputenv("QT_QPA_PLATFORM", "offscreen");
    InstallHostDiagnostics();
    g_app = new QApplication(argc, argv);
    // Qt adopts the user's locale; numbers must keep "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    LoadDesktopColors();
  }
  QApplication::setQuitOnLastWindowClosed(false);
  InstallInputFilter();
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

void PlatformShutdown() {
  // The bus connection's objects need the application object to go.
  StopDdeTransport();
  for (HWND top : std::vector<HWND>(TopLevelWindows())) DestroyWindow(top);
  ProcessNativeEvents();
  delete g_app;
  g_app = nullptr;
}

bool IsHeadless() {
  if (g_headless) return *g_headless;
  return QGuiApplication::platformName() == QLatin1String("offscreen");
}

void SetHeadless(bool headless) { g_headless = headless; }
