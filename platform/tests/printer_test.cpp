// Printing to PDF files: pages, names, aborts and what the DC measures.
#include "platform/gdi/printer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/gdi/text.h"
#include "platform/kernel/profile.h"
#include "platform/tests/dos_temp_dir.h"
#include "platform/tests/gdi_test_support.h"
#include "platform/tests/pdf_reading.h"

namespace {

// Sorted, so the expected lists do not depend on directory order.
std::vector<std::string> FilesIn(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test prints into its own temporary directory; TearDown clears the setting so it does not
// outlive the test.
class PrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    SetPrintDirectory(dir_.path());
  }
  void TearDown() override { SetPrintDirectory(""); }

  // Prints one document of `pages` pages, each with one line of text.
  int PrintDocument(const char* name, int pages) {
    const HDC dc = CreatePrinterDC(DefaultPrinter());
    EXPECT_NE(dc, 0);
    DOCINFO info;
    info.lpszDocName = name;
    // result holds the first value that is not positive. After that no later StartPage, EndPage or
    // EndDoc runs, and that value is returned.
    int result = StartDoc(dc, &info);
    for (int page = 1; result > 0 && page <= pages; ++page) {
      result = StartPage(dc);
      const std::string line = "Line on page " + std::to_string(page);
      TextOut(dc, 100, 100, line.c_str(), static_cast<int>(line.size()));
      if (result > 0) result = EndPage(dc);
    }
    if (result > 0) result = EndDoc(dc);
    DeleteDC(dc);
    return result;
  }

  DosTempDir dir_;
};

TEST_F(PrinterTest, DocumentBecomesOnePdfWithItsPagesTitleAndText) {
  ASSERT_GT(PrintDocument("Quarterly report", 2), 0);
  ASSERT_EQ(FilesIn(dir_.path()), std::vector<std::string>{"Quarterly report.pdf"});
  const std::string file = dir_ / "Quarterly report.pdf";
  EXPECT_EQ(LastPrintedFile(), file);
  const std::string info = CommandOutput("pdfinfo '" + file + "'");
  EXPECT_EQ(InfoField(info, "Title"), "Quarterly report");
  EXPECT_EQ(InfoField(info, "Pages"), "2");
  const std::string text = CommandOutput("pdftotext -layout '" + file + "' -");
  const auto first = text.find("Line on page 1");
  const auto second = text.find("Line on page 2");
  ASSERT_NE(first, std::string::npos) << text;
  ASSERT_NE(second, std::string::npos) << text;
  EXPECT_LT(first, text.find('\f')) << "each line on its own page";
  EXPECT_GT(second, text.find('\f'));
}

// A repeated name gets " (2)" instead of replacing the first file. The slash and the tab become
// underscores, and ".", which names no file, becomes "Document.pdf".
TEST_F(PrinterTest, NamesNeverReplaceAFileAndKeepOnlyWhatAFileNameHolds) {
  ASSERT_GT(PrintDocument("Sales", 1), 0);
  ASSERT_GT(PrintDocument("Sales", 1), 0);
  ASSERT_GT(PrintDocument("a/b\tc", 1), 0);
  ASSERT_GT(PrintDocument("..", 1), 0);
  EXPECT_EQ(FilesIn(dir_.path()),
            (std::vector<std::string>{"Document.pdf", "Sales (2).pdf", "Sales.pdf", "a_b_c.pdf"}));
}

TEST_F(PrinterTest, AbortedAndCancelledDocumentsLeaveNoFile) {
  const HDC dc = CreatePrinterDC(DefaultPrinter());
  DOCINFO info;
  info.lpszDocName = "Dropped";
  ASSERT_GT(StartDoc(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  // AbortDoc returns 1 and discards the open document, so the same DC can start another.
  EXPECT_EQ(AbortDoc(dc), 1);
  // An abort procedure that says stop cancels at the next page.
  ASSERT_GT(StartDoc(dc, &info), 0);
  SetAbortProc(dc, [](HDC, int) -> BOOL { return FALSE; });
  EXPECT_EQ(StartPage(dc), SP_APPABORT);
  // After the abort procedure stops the job, EndDoc fails with SP_ERROR and no file is written.
  EXPECT_EQ(EndDoc(dc), SP_ERROR);
  // Deleting a DC with an open document drops it too.
  SetAbortProc(dc, nullptr);
  ASSERT_GT(StartDoc(dc, &info), 0);
  // The document is still open when the DC is deleted, so it is dropped as well.
  DeleteDC(dc);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}

TEST_F(PrinterTest, PrinterDcMeasuresThePrintableAreaOfItsPaper) {
  const HDC dc = CreatePrinterDC(DefaultPrinter());
  ASSERT_NE(dc, 0);
  EXPECT_TRUE(IsPrinterDC(dc));
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 300);
  const int width = GetDeviceCaps(dc, HORZRES);
  const int paper = GetDeviceCaps(dc, PHYSICALWIDTH);
  // A4 or Letter, less a quarter inch on either side.
  EXPECT_TRUE(std::abs(paper - 2480) <= 1 || std::abs(paper - 2550) <= 1) << paper;
  EXPECT_NEAR(paper - width, 150, 2);
  EXPECT_NEAR(GetDeviceCaps(dc, PHYSICALOFFSETX), 75, 1);
  // Drawing before the document starts goes nowhere and does no harm.
  TextOut(dc, 0, 0, "x", 1);
  DeleteDC(dc);
  EXPECT_TRUE(FilesIn(dir_.path()).empty());
}

// The device line in [windows] reads device, driver, port. The [devices] entry lists the driver
// and then each port, and each port becomes its own listed printer, so Office appears twice. A
// device line that cannot be parsed falls back to the default printer.
TEST_F(PrinterTest, ProfileNamesThePrinterAndDevicesListIt) {
  DosTempDir ini;
  SetWinIniPath(ini / "win.ini");
  EXPECT_EQ(ProfilePrinter().driver, "PDF") << "a fresh machine prints to PDF";
  WriteProfileString("windows", "device", "Office,PDF,~/Reports");
  WriteProfileString("devices", "Office", "PDF,~/Reports,/tmp/other");
  const PrinterName printer = ProfilePrinter();
  EXPECT_EQ(printer.device, "Office");
  EXPECT_EQ(printer.port, "~/Reports");
  EXPECT_EQ(PrinterProfileText(printer), "Office,PDF,~/Reports");
  int office_ports = 0;
  for (const PrinterName& listed : InstalledPrinters()) office_ports += listed.device == "Office";
  EXPECT_EQ(office_ports, 2);
  WriteProfileString("windows", "device", "broken");
  EXPECT_EQ(ProfilePrinter().device, DefaultPrinter().device);
  SetWinIniPath("");
}

}  // namespace
