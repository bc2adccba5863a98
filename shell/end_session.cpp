// SIGTERM as the end of the session, through a self-pipe.
#include "shell/end_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "platform/message.h"
#include "shell/frame_window.h"

namespace mvn {
namespace {

int g_pipe[2] = {-1, -1};

extern "C" void OnTerminateSignal(int) {
  const char byte = 1;
  // Only async-signal-safe work here; a full pipe already holds a request.
  [[maybe_unused]] ssize_t written = write(g_pipe[1], &byte, 1);
}

void DrainPipe() {
  char buffer[16];
  while (read(g_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace

bool InstallEndSessionSignal() {
  if (g_pipe[0] >= 0) return true;
  if (pipe2(g_pipe, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  // Owned by the application object, which ends with the process.
  auto* notifier =
      new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    DrainPipe();
    if (HWND frame = FrameWindow()) PostMessage(frame, kEndSessionRequest, 0, 0);
  });
  struct sigaction action = {};
  action.sa_handler = OnTerminateSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return sigaction(SIGTERM, &action, nullptr) == 0;
}

}  // namespace mvn
