/*
 * Checks the message table against fixed expectations: sample texts across the number range, empty
 * results inside the range and nullopt outside it, the exact set of numbers that carry a text, and
 * the form of every stored entry. Texts are compared byte for byte, including escaped quotes and
 * doubled spaces, so any change to a message text fails here.
 */
#include "resources/message_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

namespace mvn {
namespace {

TEST(MessageTable, SampleTextsAcrossTheBlocks) {
  struct Case {
    int number;
    const char* text;
  };
  const Case cases[] = {
      {1025, "Unknown modifier(s)."},
      {1040, "Structured statements are nested too deeply."},
      {1059, "Unable to create file \"%s\"."},
      {1089, "Unable to reopen file \"%s\"."},
      {1122, "Unable to process FileQ rsAction value %d."},
      {1193, "Not enough memory to send or receive the DDE message."},
      {1241, "Syntax for array shift:  gvData[+/- rsShiftAmount]"},
      {1280,
       "Expecting %d input values separated by commas.  Too few values were entered.  "
       "Would you like to try again?"},
      {1355, "Unable to start the system timer."},
      {1377, "Unable to leave Windows.  %s is running a program."},
      {1379, "Internal error E_MvF1."},
      {1380, "Internal error E_MvF2."},
      {1381, "Abort %s?"},
      {1415, "Expecting data value(s).  Found %s."},
      {1416, "Expecting a scalar.  Found %s."},
      {1417, "Expecting an array.  Found %s."},
      {1418, "Expecting a date-time scalar.  Found %s."},
      {1419, "Expecting a date-time array.  Found %s."},
      {1420, "Expecting a real scalar or array.  Found %s."},
      {1421, "Expecting a real scalar.  Found %s."},
      {1422, "Expecting a real array.  Found %s."},
      {1423, "Expecting a string or an alpha array.  Found %s."},
      {1424, "Expecting a string.  Found %s."},
      {1425, "Expecting an alpha array.  Found %s."},
      {1426, "%s is out of range %s."},
      {1436, "Expecting %s.  Found %s."},
      {1462, "Syntax for a CASE test:  gs | IS relop gs | gs TO gs"},
      {1500, "Unspecified error condition detected."},
      {1531, "Procedure or function in \"%s\" has been moved or changed."},
      {1539, "Unable to solicit input from a scheduled program."},
      {1541, "Current log changed to default."},
      {1588, "FATAL: %s"},
      {1589, "FATAL: %s  Exit Morvane?"},
      {1590, "The program has been stopped within an encrypted file."},
      {1645, "Internal error F_SpGLBlock."},
      {1704, "%s: Field missing double-quote."},
      {1719, "%s: File is inconsistent with requested type."},
      {1721, "Error detected at element %d in column %d."},
      {1797, "Syntax: Help(asHelpFile, asTopic | rsTopic)"},
  };
  // ASSERT stops the case before the optional is dereferenced; streaming the number names the
  // failing case.
  for (const Case& c : cases) {
    auto text = FindMessageText(c.number);
    ASSERT_TRUE(text.has_value()) << c.number;
    EXPECT_EQ(*text, c.text) << c.number;
  }
}

TEST(MessageTable, NumbersWithoutMessageAreEmptyAndOutsideAreAbsent) {
  // These numbers lie inside the range but in none of the ranges below, so each must give a
  // present but empty text.
  for (int number : {1024, 1028, 1085, 1350, 1600, 1604, 1670}) {
    auto text = FindMessageText(number);
    ASSERT_TRUE(text.has_value()) << number;
    EXPECT_TRUE(text->empty()) << number;
  }
  // Includes the neighbours 1023 and 1798 just outside the range, as well as negative and large
  // values.
  for (int number : {-1, 0, 1000, 1023, 1798, 65535}) {
    EXPECT_FALSE(FindMessageText(number).has_value()) << number;
  }
}

// The exact set of numbers that carry a text, as inclusive ranges.
TEST(MessageTable, SetOfNumbersWithText) {
  // Inclusive ranges; their lengths together must equal kMessageEntryCount, as the last check
  // asserts.
  const std::pair<int, int> ranges[] = {
      {1025, 1027}, {1032, 1034}, {1039, 1049}, {1051, 1051}, {1053, 1054}, {1059, 1059},
      {1061, 1061}, {1070, 1073}, {1079, 1079}, {1087, 1090}, {1092, 1113}, {1115, 1124}, {1129, 1137},
      {1142, 1172},
      {1181, 1186}, {1188, 1199}, {1210, 1224}, {1229, 1234}, {1239, 1247}, {1251, 1261},
      {1266, 1281}, {1286, 1304}, {1310, 1311}, {1317, 1317}, {1322, 1331}, {1336, 1343}, {1345, 1348}, {1355, 1374},
      {1377, 1381}, {1385, 1407}, {1412, 1437}, {1439, 1440}, {1445, 1497}, {1499, 1500},
      {1502, 1502}, {1507, 1507}, {1509, 1509}, {1511, 1518}, {1520, 1520}, {1525, 1534},
      {1539, 1539}, {1541, 1541}, {1547, 1571}, {1588, 1590}, {1605, 1641}, {1643, 1660},
      {1675, 1685}, {1692, 1723}, {1728, 1739}, {1745, 1762}, {1773, 1797},
  };
  std::set<int> expected;
  for (auto [first, last] : ranges) {
    for (int n = first; n <= last; ++n) expected.insert(n);
  }
  std::set<int> actual;
  for (int n = kFirstMessageNumber; n <= kLastMessageNumber; ++n) {
    // Inside the range FindMessageText always returns a value, so the optional is dereferenced
    // without a check; only non-empty texts count.
    if (!FindMessageText(n)->empty()) actual.insert(n);
  }
  EXPECT_EQ(actual, expected);
  // Ties the set of numbers with text to the entry count, so no entry can hide behind another with
  // the same number.
  EXPECT_EQ(actual.size(), kMessageEntryCount);
}

TEST(MessageTable, EntriesAreSortedUniqueInRangeAndShortEnough) {
  // Starting one below the first number makes the first entry at least 1024; the strict comparison
  // checks the order and that no number repeats.
  int previous = kFirstMessageNumber - 1;
  for (const MessageEntry& e : kMessageEntries) {
    EXPECT_GT(e.number, previous);
    EXPECT_LE(e.number, kLastMessageNumber);
    EXPECT_FALSE(e.text.empty()) << e.number;
    EXPECT_LE(e.text.size(), kMaxMessageLength) << e.number;
    // The cast to unsigned char makes bytes above 127 compare as large values; the check rejects
    // control characters below 32.
    for (char c : e.text) EXPECT_GE(static_cast<unsigned char>(c), 32u) << e.number;
    previous = e.number;
  }
}

}  // namespace
}  // namespace mvn
