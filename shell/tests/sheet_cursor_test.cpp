// The Sheet's cursor tells what a press under the mouse would drag: the
// split boxes and the column borders show the sizing cursors, the cells the
// Sheet's own.
#include <gtest/gtest.h>

#include "platform/user/cursor.h"
#include "platform/user/message.h"
#include "shell/frame_window.h"
#include "shell/tests/runtime_fixture.h"
#include "tools/framework/tool_registry.h"
#include "views/sheet/sheet_calls.h"
#include "views/sheet/sheet_layout.h"
#include "views/sheet/sheet_window.h"

namespace mvn {
namespace {

class SheetCursorTest : public RuntimeTest {
 protected:
  // Start-up loads the real language with only the Sheet calls; TearDown clears those hooks again
  // so later tests start without them.
  void SetUp() override {
    RuntimeTest::SetUp();
    UseLanguage({RegisterSheetCalls});
  }
  void TearDown() override {
    StartCommandHooks() = {};
    RuntimeTest::TearDown();
  }

  // The Sheet picks its cursor while handling WM_MOUSEMOVE, so each point gets a fresh move before
  // its cursor is read.
  static HCURSOR CursorAfterMoveTo(HWND sheet, POINT at) {
    SendMessage(sheet, WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
    return WindowCursor(sheet);
  }
};

TEST_F(SheetCursorTest, SizingCursorsOverSplitBoxesAndColumnBorders) {
  ASSERT_EQ(StartWith("x = {1, 2, 3}\r\ny = {4, 5, 6}\r\nSheetNew(1, x, y)\r\nSheetControl(_Show)\r\n"),
            StartResult::kStarted);
  const HWND sheet = FindTool(kKindSheet, 1, FrameClient());
  ASSERT_NE(sheet, 0);
  const SheetRecord* record = SheetOf(sheet);
  ASSERT_NE(record, nullptr);
  // All points come from the Sheet's own geometry: the centres of both split boxes and of the cell
  // CellRect gives for 1, 0, 0, and two points 3 pixels above body_top in the header band, one 2
  // pixels left of the first column's right edge and one at its middle.
  const SheetGeometry g = GeometryOf(*record);
  const RECT rows = RowSplitBox(*record);
  const RECT columns = ColumnSplitBox(*record);
  const RECT first = CellRect(*record, g, 1, 0, 0);
  const struct {
    const char* where;
    POINT at;
    HCURSOR cursor;
  } cases[] = {
      {"row split box", {(rows.left + rows.right) / 2, (rows.top + rows.bottom) / 2}, LoadCursor(0, IDC_SIZENS)},
      {"a cell", {(first.left + first.right) / 2, (first.top + first.bottom) / 2}, 0},
      {"column split box", {(columns.left + columns.right) / 2, (columns.top + columns.bottom) / 2},
       LoadCursor(0, IDC_SIZEWE)},
      {"the first column's border in the header", {first.right - 2, g.body_top - 3}, LoadCursor(0, IDC_SIZEWE)},
      {"the middle of the first column's header", {(first.left + first.right) / 2, g.body_top - 3}, 0},
  };
  // Where a press would size nothing, WindowCursor is expected to give 0.
  for (const auto& c : cases) EXPECT_EQ(CursorAfterMoveTo(sheet, c.at), c.cursor) << c.where;
}

}  // namespace
}  // namespace mvn
