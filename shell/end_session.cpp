// SIGTERM as the end of the session.
#include "shell/end_session.h"

#include "platform/host/terminate_notice.h"
#include "platform/user/message.h"
#include "shell/frame_window.h"

namespace mvn {

bool InstallEndSessionSignal() {
  return InstallTerminateNotice([] {
    if (HWND frame = FrameWindow()) PostMessage(frame, kEndSessionRequest, 0, 0);
  });
}

}  // namespace mvn
