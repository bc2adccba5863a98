#include "install/progman_client.h"

#include <chrono>
#include <thread>

#include "install/progman_groups.h"
#include "platform/kernel/process_exec.h"
#include "platform/user/message.h"
#include "platform/win_types.h"

namespace {

constexpr char kProgman[] = "PROGMAN";
constexpr auto kRetryInterval = std::chrono::milliseconds(100);

}  // namespace

bool DdeProgman::Connect() {
  // Initiate is tried before any launch, so a Program Manager that is already running is used and
  // none is started.
  if (conversation_.Connected()) return true;
  if (conversation_.Initiate(kProgman, kProgman)) return true;
  if (started_) return false;
  // The flag is set before launching, so a failed or slow launch is not repeated on a later
  // Connect.
  started_ = true;
  if (WinExec("mvnprogman", SW_SHOWNORMAL) < 32) return false;
  // After launching, Initiate is retried every 100 ms until it answers or ten seconds pass.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kProgmanStartTimeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kRetryInterval);
    if (conversation_.Initiate(kProgman, kProgman)) return true;
  }
  return false;
}

bool DdeProgman::Execute(const std::string& command) {
  return conversation_.Connected() && conversation_.Execute(command, ack_timeout_ms_) == DdeAck::kPositive;
}

void DdeProgman::Exit() {
  // When there is no connection, Execute sends nothing, so Exit does nothing.
  Execute(ExitProgmanCommand());
  if (conversation_.Connected()) conversation_.Terminate(ack_timeout_ms_);
}
