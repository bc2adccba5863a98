// The Chart window on the offscreen platform: its scroll bar moves the x
// view by lines, pages and the released thumb, and the key follows a drag.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "tools/framework/tests/test_workspace.h"
#include "views/chart/chart_data.h"
#include "views/chart/chart_window.h"

namespace mvn {
namespace {

// Shown in its parent (the frame itself stays hidden in tests).
bool Shown(HWND hwnd) { return (GetWindowLong(hwnd, GWL_STYLE) & WS_VISIBLE) != 0; }

LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class ChartWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      registered = true;
      StartTestPlatform();
      RegisterChartClass(0);
    }
    frame_ = CreateTestFrame(700, 500);
    chart_ = CreateChartWindow(TestWorkspace(), 1, "Chart 1", kDefaultChartStyle);
    ASSERT_NE(chart_, 0);
    MoveWindow(chart_, 0, 0, 500, 350, TRUE);
    ShowWindow(chart_, SW_SHOW);
    state_ = ChartStateOf(chart_);
    ASSERT_NE(state_, nullptr);
  }
  void TearDown() override { DestroyWindow(frame_); }

  // A line over elements 1..200 viewed 40 at a time from element 50.
  void PlotAndNarrowTheView() {
    ChartRecord& record = state_->record;
    Plot plot;
    plot.kind = PlotKind::kLine;
    plot.first = 1;
    plot.last = 200;
    for (int i = 1; i <= 200; ++i) plot.slots[0].push_back(i);
    Pane& pane = record.panes[0];
    pane.y.has_data = true;
    pane.y.low = pane.y.data_min = 0;
    pane.y.high = pane.y.data_max = 200;
    pane.first_element = 1;
    pane.last_element = 200;
    pane.plots.push_back(plot);
    RecomputeXAxis(record);
    SetXViewRange(record, 50, 89);
    RelayoutChart(chart_);
  }

  int Scroll() const { return state_->record.scroll; }
  void Send(WORD code, int position = 0) {
    SendMessage(chart_, WM_HSCROLL, code, MAKELPARAM(static_cast<WORD>(position), 0));
  }

  HWND frame_ = 0, chart_ = 0;
  ChartState* state_ = nullptr;
};

TEST_F(ChartWindowTest, TheScrollBarMovesTheViewByLinesPagesAndTheReleasedThumb) {
  PlotAndNarrowTheView();
  ASSERT_EQ(state_->record.first_x, 0);
  EXPECT_EQ(Scroll(), 50);
  // The Chart's one child window is its scroll bar.
  const HWND bar = GetWindow(chart_, GW_CHILD);
  ASSERT_NE(bar, 0);
  EXPECT_TRUE(Shown(bar)) << "a narrower view shows the scroll bar";
  Send(SB_LINEDOWN);
  EXPECT_EQ(Scroll(), 54);
  EXPECT_EQ(SendMessage(bar, SBM_GETPOS, 0, 0), 54);
  Send(SB_PAGEUP);
  EXPECT_EQ(Scroll(), 24);
  Send(SB_THUMBTRACK, 100);
  EXPECT_EQ(Scroll(), 24) << "nothing moves while the thumb is dragged";
  Send(SB_THUMBPOSITION, 100);
  EXPECT_EQ(Scroll(), 100);
  Send(SB_THUMBPOSITION, 1000);
  EXPECT_EQ(Scroll(), 201 - 40) << "the position stays in the scroll range";
  // The whole range again: no scroll bar.
  ResetXView(state_->record);
  RelayoutChart(chart_);
  EXPECT_FALSE(Shown(bar));
}

TEST_F(ChartWindowTest, TheKeyOfTheActiveChartFollowsADragAndStaysInsideIt) {
  ChartRecord& record = state_->record;
  record.key.push_back({KeySample::kLine, 1, {}, "line"});
  record.key_left = 10;
  record.key_top = 10;
  record.key_shown = true;
  RelayoutChart(chart_);
  const RECT before = state_->geometry.key;
  ASSERT_EQ(before.left, 10);
  // A press on an inactive Chart only activates it.
  SendMessage(chart_, WM_LBUTTONDOWN, 0, Point(before.left + 5, before.top + 5));
  SendMessage(chart_, WM_MOUSEMOVE, 0, Point(before.left + 105, before.top + 45));
  SendMessage(chart_, WM_LBUTTONUP, 0, Point(before.left + 105, before.top + 45));
  EXPECT_EQ(state_->geometry.key.left, 10);
  SendMessage(TestWorkspace(), WM_MDIACTIVATE, chart_, 0);
  SendMessage(chart_, WM_LBUTTONDOWN, 0, Point(before.left + 5, before.top + 5));
  SendMessage(chart_, WM_MOUSEMOVE, 0, Point(before.left + 105, before.top + 45));
  SendMessage(chart_, WM_LBUTTONUP, 0, Point(before.left + 105, before.top + 45));
  EXPECT_EQ(state_->geometry.key.left, 110);
  EXPECT_EQ(state_->geometry.key.top, 50);
  // Moves after the release do nothing; a drag stops at the Chart's edge.
  SendMessage(chart_, WM_MOUSEMOVE, 0, Point(300, 300));
  EXPECT_EQ(state_->geometry.key.left, 110);
  SendMessage(chart_, WM_LBUTTONDOWN, 0, Point(115, 55));
  SendMessage(chart_, WM_MOUSEMOVE, 0, Point(2000, 2000));
  SendMessage(chart_, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(state_->geometry.key.right, state_->geometry.client.right);
  EXPECT_EQ(state_->geometry.key.bottom, state_->geometry.client.bottom);
}

}  // namespace
}  // namespace mvn
