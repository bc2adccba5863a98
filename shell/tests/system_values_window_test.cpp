// The system values' hooks on a real (offscreen) frame window.
#include <gtest/gtest.h>

#include <array>

#include "library/system_values.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "shell/tests/runtime_fixture.h"

namespace mvn {
namespace {

using SystemValuesWindowTest = RuntimeTest;

HICON SmallIcon() {
  const std::array<BYTE, 128> bits{};
  return CreateIcon(0, 32, 32, 1, 1, bits.data(), bits.data());
}

WORD FrameIcon() { return GetClassWord(FrameWindow(), GCW_HICON); }

// Only an icon that still exists can be drawn.
bool IconAlive(HICON icon) {
  const HDC dc = GetDC(FrameWindow());
  const bool drawn = DrawIcon(dc, 0, 0, icon);
  ReleaseDC(FrameWindow(), dc);
  return drawn;
}

// A given icon is the frame's until another replaces it; 0 puts back the
// runtime's own icon, also as the very first change. Giving the same icon
// twice keeps it alive; a replaced one is released.
TEST_F(SystemValuesWindowTest, FrameIconIsGivenAndTakenBack) {
  ASSERT_EQ(Start(TestApplication({"main.mvn"}, 0x02)), StartResult::kStarted);
  const WORD own = FrameIcon();
  ASSERT_NE(own, 0);
  const auto set_icon = SystemWindows().set_frame_icon;
  ASSERT_TRUE(set_icon);

  set_icon(0);
  EXPECT_EQ(FrameIcon(), own);

  const HICON first = SmallIcon();
  ASSERT_NE(first, 0);
  set_icon(first);
  set_icon(first);
  EXPECT_EQ(FrameIcon(), first);
  EXPECT_TRUE(IconAlive(first));

  const HICON second = SmallIcon();
  set_icon(second);
  EXPECT_EQ(FrameIcon(), second);
  EXPECT_FALSE(DestroyIcon(first)) << "the replaced icon is released";

  set_icon(0);
  EXPECT_EQ(FrameIcon(), own);
  EXPECT_FALSE(DestroyIcon(second));
}

}  // namespace
}  // namespace mvn
