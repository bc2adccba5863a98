// LPRINT and LROWPRINT: the printer line that collects their characters and
// the statements writing through it.
#include <string>
#include <vector>

#include "core/tests/expression_fixture.h"
#include "library/print_statement.h"
#include "library/printer_line.h"

namespace mvn {
namespace {

std::vector<std::string>& Printed() {
  static std::vector<std::string> lines;
  return lines;
}
int& Begun() {
  static int count = 0;
  return count;
}
int& Ended() {
  static int count = 0;
  return count;
}

class PrinterTest : public ExpressionTest {
 protected:
  void SetUp() override {
    ExpressionTest::SetUp();
    Printed().clear();
    Begun() = 0;
    Ended() = 0;
    ClearPrinterLine();
    PrinterHooks hooks;
    hooks.begin_output = [] { return ++Begun() > 0; };
    hooks.print_line = [](std::string_view line) { Printed().emplace_back(line); };
    hooks.end_output = [] { ++Ended(); };
    hooks.line_capacity = 8;
    SetPrinterHooks(hooks);
  }
  void TearDown() override {
    SetPrinterHooks({});
    ClearPrinterLine();
    ExpressionTest::TearDown();
  }
  bool Run(std::string_view statement) {
    Scan(statement);
    return PrintStatement(state);
  }
};

TEST_F(PrinterTest, LineEndsFormFeedsAndCapacity) {
  PrinterWrite("ab\rcd\r\nef\fgh");
  EXPECT_EQ(Printed(), (std::vector<std::string>{"ab", "cd", "ef", "\f"}));
  EXPECT_EQ(OpenPrinterLine(), "gh");
  PrinterWrite("\r");
  PrinterWrite("\nx\ny\r");  // a line feed after a return belongs to it; a lone one is kept
  PrinterWrite("0123456789\r");
  EXPECT_EQ(Printed(), (std::vector<std::string>{"ab", "cd", "ef", "\f", "gh", "x\ny", "01234567"}));
}

TEST_F(PrinterTest, LprintWritesRowsToThePrinterLine) {
  ASSERT_TRUE(Run("LPRINT 1.5, \"a\""));
  ASSERT_TRUE(Run("LPRINT \"open\";"));
  ASSERT_TRUE(Run("LROWPRINT USING \"<#>\"; {1, 2, 3}"));
  // Lines hold 8 characters here: the rest of each is dropped.
  EXPECT_EQ(Printed(), (std::vector<std::string>{"     1.5", "open<1<2"}));
  EXPECT_EQ(OpenPrinterLine(), "");
  EXPECT_EQ(Begun(), 3);
  EXPECT_EQ(Ended(), 3);
  EXPECT_EQ(PrintLog(), "");
}

TEST_F(PrinterTest, WithoutPrintingLprintFails) {
  SetPrinterHooks({});
  RunProgram(1, "exe:main.mvn");
  EXPECT_FALSE(Run("LPRINT 1"));
  EXPECT_NE(TakeErrors().find("Unable to start print job."), std::string::npos);
}

}  // namespace
}  // namespace mvn
