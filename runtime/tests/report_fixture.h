// A memory report host installed for the duration of a test, with a clear
// error state and a fresh output buffer.
#pragma once

#include <gtest/gtest.h>

#include "runtime/output_buffer.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"

namespace mvn {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.exit_on_fatal = false;
    SetReportHost(&host);
    ClearErrorState();
  }
  void TearDown() override {
    SetReportHost(nullptr);
    ClearErrorState();
  }

  void RunProgram(int line, const char* source) {
    host.program_running = true;
    host.location = {line, source};
  }
  std::string PrintLog() const { return host.LogText(MemoryReportHost::kPrintLog); }
  std::string ErrorLog() const { return host.LogText(MemoryReportHost::kErrorLog); }

  MemoryReportHost host;
};

}  // namespace mvn
