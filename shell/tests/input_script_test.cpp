/*
 * Checks ParseInputScript, which turns an input script's text into one ScriptLine per command. On
 * the first line it cannot read, it returns false with a message of the form "line N (text):
 * reason". The tests cover each action with its argument forms, each refusal message and the size
 * limits for a line and a whole file. Parse is the helper for scripts that must be accepted: it
 * reports the parser's error through the test and returns the lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win_types.h"
#include "shell/input_script.h"

namespace mvn {
namespace {

std::vector<ScriptLine> Parse(std::string_view text) {
  std::vector<ScriptLine> lines;
  std::string error;
  EXPECT_TRUE(ParseInputScript(text, lines, error)) << error;
  return lines;
}

TEST(InputScriptTest, EveryActionWithItsArguments) {
  const auto lines = Parse(
      "# a comment\r\n"
      "\n"
      "CLICK 1 5\n"
      "dblclick 2 7 10 20\n"
      "type  two words \n"
      "type \"  kept blanks \"\n"
      "key shift+TAB\n"
      "wait 250\n"
      "wait IDLE\n"
      "answer no\n"
      "answer -3\n"
      "snapshot out dir/shot.png\n"
      "menu Window/Tile\n"
      "answer OK some text\n"
      "answer 36 \"  padded \"\n"
      "drag 1 4 5 6 -70 300\n"
      "dblclick Sheet 3 CELL 12 4\n"
      "click board 2 family acme\n");
  ASSERT_EQ(lines.size(), 16u);
  // The number after "Sheet" is stored in form, and the two numbers after "CELL" in row and
  // column.
  EXPECT_EQ(lines[14].action, ScriptAction::kDoubleClick);
  EXPECT_EQ(lines[14].target, ClickOn::kSheetCell);
  EXPECT_EQ(lines[14].form, 3);
  EXPECT_EQ(lines[14].row, 12);
  EXPECT_EQ(lines[14].column, 4);
  EXPECT_EQ(lines[15].target, ClickOn::kBoardFamily);
  EXPECT_EQ(lines[15].form, 2);
  EXPECT_EQ(lines[15].family, "acme");
  // A plain click targets a form item; at_point is set only when X and Y follow.
  EXPECT_EQ(lines[0].target, ClickOn::kFormItem);
  EXPECT_EQ(lines[13].action, ScriptAction::kDrag);
  EXPECT_EQ(lines[13].x, 5);
  // Only the drag's end point may be negative; the refused "drag 1 2 -3 4 5 6" shows that the
  // start point may not.
  EXPECT_EQ(lines[13].to_x, -70);
  EXPECT_EQ(lines[13].to_y, 300);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[0].action, ScriptAction::kClick);
  EXPECT_EQ(lines[0].form, 1);
  EXPECT_EQ(lines[0].item, 5);
  EXPECT_FALSE(lines[0].at_point);
  EXPECT_EQ(lines[1].action, ScriptAction::kDoubleClick);
  EXPECT_TRUE(lines[1].at_point);
  EXPECT_EQ(lines[1].x, 10);
  EXPECT_EQ(lines[1].y, 20);
  // Unquoted text is trimmed at both ends, while quoted text keeps its blanks.
  EXPECT_EQ(lines[2].argument, "two words");
  EXPECT_EQ(lines[3].argument, "  kept blanks ");
  EXPECT_EQ(lines[4].action, ScriptAction::kKey);
  EXPECT_EQ(lines[5].value, 250);
  EXPECT_EQ(lines[6].action, ScriptAction::kWaitIdle);
  // answer turns a button name into its ID and keeps a number as given, even a negative one; any
  // text after it goes to argument.
  EXPECT_EQ(lines[7].value, IDNO);
  EXPECT_EQ(lines[8].value, -3);
  // The argument keeps its inner blanks, and text holds the whole line as written.
  EXPECT_EQ(lines[9].argument, "out dir/shot.png");
  EXPECT_EQ(lines[9].text, "snapshot out dir/shot.png");
  EXPECT_EQ(lines[10].action, ScriptAction::kMenu);
  EXPECT_EQ(lines[10].argument, "Window/Tile");
  EXPECT_EQ(lines[7].argument, "");
  EXPECT_EQ(lines[11].value, IDOK);
  EXPECT_EQ(lines[11].argument, "some text");
  EXPECT_EQ(lines[12].value, 36);
  EXPECT_EQ(lines[12].argument, "  padded ");
}

TEST(InputScriptTest, LinesThatCannotBeRead) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"click 1\n", "line 1 (click 1): expects FORM ITEM [X Y]"},
      {"click 0 5\n", "line 1 (click 0 5): expects a Form number and an item ID (1..32767)"},
      {"click 1 5 7\n", "line 1 (click 1 5 7): expects FORM ITEM [X Y]"},
      {"click 1 x\n", "line 1 (click 1 x): expects a Form number and an item ID (1..32767)"},
      {"\n\ndblclick 1 5 -1 2\n", "line 3 (dblclick 1 5 -1 2): expects pixel coordinates 0..32767"},
      {"type\n", "line 1 (type): expects the text to type"},
      {"key Hyper\n", "line 1 (key Hyper): expects one key name (Enter, Esc, Tab, F1, Ctrl+A, ...)"},
      {"key F13\n", "line 1 (key F13): expects one key name (Enter, Esc, Tab, F1, Ctrl+A, ...)"},
      {"wait 600001\n", "line 1 (wait 600001): expects idle or a number of milliseconds (0..600000)"},
      {"wait\n", "line 1 (wait): expects idle or a number of milliseconds (0..600000)"},
      {"answer MAYBE\n", "line 1 (answer MAYBE): expects a number or OK, CANCEL, ABORT, RETRY, IGNORE, YES or NO"},
      {"snapshot\n", "line 1 (snapshot): expects a file name"},
      {"menu\n", "line 1 (menu): expects a menu path (File/Print)"},
      {"press 1 2\n", "line 1 (press 1 2): unknown command press"},
      {"drag 1 2 3 4 5\n", "line 1 (drag 1 2 3 4 5): expects FORM ITEM X1 Y1 X2 Y2"},
      {"drag 1 2 -3 4 5 6\n", "line 1 (drag 1 2 -3 4 5 6): expects pixel coordinates"},
      {"click sheet 0 cell 1 1\n", "line 1 (click sheet 0 cell 1 1): expects a Sheet number (1..32767)"},
      {"click sheet 1 cell 1\n", "line 1 (click sheet 1 cell 1): expects sheet N cell ROW COLUMN"},
      {"click sheet 1 row 1 1\n", "line 1 (click sheet 1 row 1 1): expects sheet N cell ROW COLUMN"},
      {"click sheet 1 cell 0 1\n", "line 1 (click sheet 1 cell 0 1): expects sheet N cell ROW COLUMN"},
      {"click board\n", "line 1 (click board): expects a Board number (1..32767)"},
      {"dblclick board 2 family\n", "line 1 (dblclick board 2 family): expects board N family NAME"},
      {"dblclick board 2 fam acme\n", "line 1 (dblclick board 2 fam acme): expects board N family NAME"},
  };
  // Fresh output variables for each case, so one case's lines or error cannot carry into the next.
  for (const auto& c : cases) {
    std::vector<ScriptLine> lines;
    std::string error;
    EXPECT_FALSE(ParseInputScript(c.text, lines, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
}

TEST(InputScriptTest, OverlongLinesAndFilesAreRefused) {
  std::vector<ScriptLine> lines;
  std::string error;
  EXPECT_FALSE(ParseInputScript("type " + std::string(1100, 'a') + "\n", lines, error));
  EXPECT_EQ(error, "line 1 is longer than 1024 bytes");
  // One byte over 1048576 is refused for size alone, though every byte is "#". lines and error are
  // reused, and error holds only the new message.
  EXPECT_FALSE(ParseInputScript(std::string(1024 * 1024 + 1, '#'), lines, error));
  EXPECT_EQ(error, "the file is larger than 1048576 bytes");
}

}  // namespace
}  // namespace mvn
