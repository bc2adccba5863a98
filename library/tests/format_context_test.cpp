// FormatElement and the output contexts: explicit formats used field after
// field, errors reported once or shown as "?Format?", blank mode, memory
// that grows or fills up, and Log output.
#include <string>

#include "core/arrays.h"
#include "library/format_element.h"
#include "library/output_context.h"
#include "library/tests/format_fixture.h"
#include "runtime/output_buffer.h"

namespace mvn {
namespace {

class FormatContextTest : public FormatTest {
 protected:
  // Releases every scratch value and frees every block this fixture handed out, then runs the base
  // teardown last, so the values are released while the base fixture's state still exists.
  void TearDown() override {
    for (Value* v : scratches_) ReleaseValue(v);
    for (BlockHandle b : blocks_) BlockFree(b);
    FormatTest::TearDown();
  }
  Value* RealValue(double x) {
    Value* v = Keep(NewScratch());
    v->SetReal(x);
    return v;
  }
  // A real array with the range first..first + n - 1 holding first, first + 1, ...
  Value* RealArray(int first, int n) {
    Value* v = Keep(NewScratch());
    EXPECT_TRUE(MakeRealArray(v, n));
    v->array.first = static_cast<std::int16_t>(first);
    v->array.last = static_cast<std::int16_t>(first + n - 1);
    LockedElements<double> data(v->array);
    for (int i = 0; i < n; ++i) data[i] = first + i;
    return v;
  }
  BlockHandle Block(int size) {
    BlockHandle b = BlockAlloc(static_cast<std::size_t>(size));
    // Each block is recorded so that TearDown frees it after the test.
    blocks_.push_back(b);
    return b;
  }
  Value* Keep(Value* v) {
    scratches_.push_back(v);
    return v;
  }
  // A memory context backed by a fresh block of size bytes and no fixed buffer. A missing format
  // means each element uses its own format. report chooses between reporting errors and writing
  // "?Format?" into the text.
  OutputContext Memory(std::optional<std::string_view> format, bool report, int size = 256) {
    return NewOutputContext(Block(size), nullptr, size, format, report);
  }

 private:
  std::vector<Value*> scratches_;
  std::vector<BlockHandle> blocks_;
};

// "A=## " has a single field, so each element starts the format again. The text before the field
// is written for every element. The trailing space after 1 is written when 2 restarts the format,
// and the one after 2 only by FinishFormat.
TEST_F(FormatContextTest, ExplicitFormatRestartsAndKeepsItsTrailingTextForTheEnd) {
  OutputContext context = Memory("A=## ", true);
  EXPECT_TRUE(FormatElement(RealValue(1), 0, context));
  EXPECT_TRUE(FormatElement(RealValue(2), 0, context));
  FinishFormat(context);
  EXPECT_TRUE(FinishOutput(context));
  EXPECT_EQ(OutputText(context), "A= 1 A= 2 ");
}

// Each field takes the next element: "##" gets 3 and gives " 3", "#.#" rounds 0.375 to "0.4", and
// "&" gets "pt". FinishFormat then writes the trailing " end".
TEST_F(FormatContextTest, FieldsOfOneFormatTakeSuccessiveElements) {
  OutputContext context = Memory("x=## y=#.# & end", true);
  Value* name = Keep(StringValue("pt"));
  EXPECT_TRUE(FormatElement(RealValue(3), 0, context));
  EXPECT_TRUE(FormatElement(RealValue(0.375), 0, context));
  EXPECT_TRUE(FormatElement(name, 0, context));
  FinishFormat(context);
  EXPECT_EQ(OutputText(context), "x= 3 y=0.4 pt end");
}

TEST_F(FormatContextTest, ReportingContextsReportTheirErrorOnce) {
  RunProgram(4, "exe:main.mvn");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"no fields", "Format string does not contain any formats for variables."},
      {"&", "Format does not match data type."},
      {"F8(W1", "Format has missing or unbalanced parentheses."},
      {"F0(W1)", "Denominator missing or out of range 1..10000."},
      {"P(100)", "Precision out of range -99..99."},
  };
  for (const auto& [format, message] : cases) {
    // The error state is cleared for each case, so messages from an earlier format cannot satisfy
    // this case's checks.
    ClearErrorState();
    OutputContext context = Memory(format, true);
    EXPECT_FALSE(FormatElement(RealValue(1), 0, context));
    // The second element fails as well, but its error must not produce a second message.
    EXPECT_FALSE(FormatElement(RealValue(2), 0, context));
    EXPECT_EQ(context.error, kFormatReported);
    std::string errors = TakeErrors();
    EXPECT_NE(errors.find(message), std::string::npos) << format << ": " << errors;
    // The first and the last occurrence are at the same position only if the message appears
    // exactly once.
    EXPECT_EQ(errors.find(message), errors.rfind(message)) << "reported twice: " << format;
  }
}

TEST_F(FormatContextTest, SilentContextsShowFailedElementsAsFormatMarks) {
  OutputContext context = Memory("&", false);
  EXPECT_FALSE(FormatElement(RealValue(1), 0, context));
  EXPECT_FALSE(FormatElement(RealValue(2), 0, context));  // nothing more after an error
  EXPECT_EQ(OutputText(context), "?Format?");
  EXPECT_EQ(TakeErrors(), "");
}

// The range is 1..3, so element 3 gives " 3" and element 4 lies beyond the last index. The
// expected text shows that the "]" after 3 and the "[" for element 4 never appear; the mark
// follows " 3" directly.
TEST_F(FormatContextTest, ArrayElementsOutsideTheValidRangeAreAnError) {
  Value* array = RealArray(1, 3);
  OutputContext context = Memory("[##]", false);
  EXPECT_TRUE(FormatElement(array, 3, context));
  EXPECT_FALSE(FormatElement(array, 4, context));
  EXPECT_EQ(OutputText(context), "[ 3?Format?");
}

// The own format of a real, "######.####", is 11 characters wide, so element 7 gives 11 blanks
// even though it is outside 1..2. With "<x=##>", the five characters up to the end of the field
// become blanks. blank is cleared before FinishFormat, so the trailing ">" is written as text.
TEST_F(FormatContextTest, BlankModeKeepsTheLayoutOfTheElement) {
  Value* array = RealArray(1, 2);
  OutputContext own = Memory(std::nullopt, true);
  own.blank = true;
  EXPECT_TRUE(FormatElement(array, 7, own));  // no range check for a missing element
  EXPECT_EQ(OutputText(own), std::string(11, ' '));
  OutputContext given = Memory("<x=##>", true);
  given.blank = true;
  EXPECT_TRUE(FormatElement(array, 1, given));
  given.blank = false;
  FinishFormat(given);
  EXPECT_EQ(OutputText(given), "     >");
}

// 3000 bytes do not fit in 16 or in 16 + 2048 = 2064, but they fit in 16 + 3 * 1024 = 3088, which
// also leaves room for FinishOutput.
TEST_F(FormatContextTest, GrowableMemoryGrowsBy1024UpTo32768) {
  std::string text(3000, 'x');
  OutputContext context = Memory(std::nullopt, true, 16);
  WriteText(context, text);
  EXPECT_EQ(context.error, kFormatOk);
  EXPECT_EQ(context.capacity, 16 + 3 * 1024);
  EXPECT_TRUE(FinishOutput(context));
  EXPECT_EQ(OutputText(context), text);

  // Growing 32000 by 1024 would pass 32768, so the capacity stays at 32000 and the text is lost.
  OutputContext near_limit = Memory(std::nullopt, true, 32000);
  WriteText(near_limit, std::string(32768, 'y'));
  EXPECT_EQ(near_limit.error, kFormatDataLost);
  EXPECT_EQ(near_limit.capacity, 32000);
}

TEST_F(FormatContextTest, FixedMemoryLosesWhatDoesNotFit) {
  std::array<char, 4> buffer;
  // Block 0 with a caller's buffer makes a fixed 4-byte memory that never grows.
  OutputContext context = NewOutputContext(0, buffer.data(), 4, std::nullopt, false);
  WriteText(context, "abcd");
  EXPECT_EQ(context.error, kFormatOk);
  EXPECT_FALSE(FinishOutput(context));  // no room for the NUL: the last character goes
  EXPECT_EQ(context.error, kFormatDataLost);
  EXPECT_STREQ(buffer.data(), "abc");

  std::array<char, 8> small;
  // The picture needs 11 characters, but an 8-byte buffer holds only 7 and the NUL, so the result
  // is cut to "     3." and the function returns 7.
  EXPECT_EQ(FormatRealText(small.data(), 8, 3.14159, "######.####"), 7);
  EXPECT_STREQ(small.data(), "     3.");
}

TEST_F(FormatContextTest, SeparatorsEndLinesDifferentlyInMemoryAndLogs) {
  OutputContext memory = Memory(std::nullopt, true);
  WriteSeparator(memory, kSeparatorComma);
  WriteSeparator(memory, kSeparatorSemicolon);
  WriteSeparator(memory, kSeparatorEndLine);
  // The three separators together give "\t\r\n" in memory. In the log below, a comma is a tab and
  // an end of line is "\r\n".
  EXPECT_EQ(OutputText(memory), "\t\r\n");

  // Block 0 and no buffer give a Log context. Its text shows up in PrintLog only after
  // FinishOutput and FlushOutput.
  OutputContext log = NewOutputContext(0, nullptr, 0, std::nullopt, true);
  WriteText(log, "a");
  WriteSeparator(log, kSeparatorComma);
  WriteText(log, "b");
  WriteSeparator(log, kSeparatorEndLine);
  WriteText(log, "c");
  EXPECT_TRUE(FinishOutput(log));
  EXPECT_TRUE(FlushOutput());
  EXPECT_EQ(PrintLog(), "a\tb\r\nc");
}

TEST_F(FormatContextTest, LogTextArrivesInPiecesAndAFullLogStopsIt) {
  OutputContext log = NewOutputContext(0, nullptr, 0, std::nullopt, true);
  std::string line(300, 'z');
  for (int i = 0; i < 5; ++i) {
    WriteText(log, line);
    WriteSeparator(log, kSeparatorEndLine);
  }
  EXPECT_TRUE(FinishOutput(log));
  EXPECT_TRUE(FlushOutput());
  // Each line is 300 characters plus "\r\n", so the log holds 5 * 302 = 1510 characters.
  EXPECT_EQ(PrintLog().size(), 5 * 302u);

  // A carriage return at the end of a full piece keeps its line feed.
  host.ClearLogText(MemoryReportHost::kPrintLog);
  OutputContext crlf = NewOutputContext(0, nullptr, 0, std::nullopt, true);
  // 1023 characters plus the carriage return make 1024. The expected log breaks the line after the
  // first 512 x's and still keeps the final "\r" and "\n" together after the other 511.
  WriteText(crlf, std::string(1023, 'x') + "\r\ny");
  EXPECT_TRUE(FinishOutput(crlf));
  EXPECT_TRUE(FlushOutput());
  EXPECT_EQ(PrintLog(), std::string(512, 'x') + "\r\n" + std::string(511, 'x') + "\r\ny");

  // Only 100 more characters fit, so the 3000 q's fill the log. The result of FinishOutput is not
  // checked; only the error code is.
  host.log_capacity = PrintLog().size() + 100;
  OutputContext full = NewOutputContext(0, nullptr, 0, std::nullopt, true);
  WriteText(full, std::string(3000, 'q'));
  FinishOutput(full);
  EXPECT_EQ(full.error, kFormatLogFull);
}

// The array covers 5..7, and index 0 selects its last element, 7. The trailing ">" is written as
// well, and the own format gives "     7.0000".
TEST_F(FormatContextTest, FormatToTextUsesTheLastElementAndTheTrailingText) {
  Value* array = RealArray(5, 3);
  EXPECT_EQ(Text(array, "<##>"), "< 7>");
  EXPECT_EQ(Text(array, std::nullopt), "     7.0000");
}

}  // namespace
}  // namespace mvn
