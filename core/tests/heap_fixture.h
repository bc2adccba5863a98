// A fresh string heap, a memory report host and a block count check for the
// heap, string and alpha array tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/heap.h"
#include "core/strings.h"
#include "runtime/report_host.h"
#include "runtime/reporting.h"

namespace mvn {

class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.exit_on_fatal = false;
    SetReportHost(&host);
    ClearErrorState();
    SetBlockMemoryLimit(SIZE_MAX);
    ASSERT_TRUE(InitStringHeap());
    blocks_before = BlockCount();
  }
  void TearDown() override {
    // Every test gives back what it took, so a leak in an operation shows.
    EXPECT_EQ(BlockCount(), blocks_before);
    FreeStringHeap();
    SetBlockMemoryLimit(SIZE_MAX);
    SetReportHost(nullptr);
    ClearErrorState();
  }

  std::string ErrorLog() const { return host.LogText(MemoryReportHost::kErrorLog); }
  // The text of the last message box: the question a fatal report asks.
  std::string FatalText() const { return host.boxes.empty() ? std::string() : host.boxes.back().text; }

  // Caps memory so that only `spare` more bytes can be handed out.
  static void LeaveSpare(std::size_t spare) { SetBlockMemoryLimit(BlockMemoryInUse() + spare); }

  static std::vector<std::uint8_t> BlockBytes(BlockHandle block) {
    const std::byte* base = BlockLock(block);
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < BlockSize(block); ++i) bytes.push_back(std::to_integer<std::uint8_t>(base[i]));
    BlockUnlock(block);
    return bytes;
  }

  MemoryReportHost host;
  std::size_t blocks_before = 0;
};

}  // namespace mvn
