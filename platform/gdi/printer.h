// Printers: which printers there are, printer DCs and print jobs.
//
// A printer is named by three texts, as WIN.INI's [windows] device= gives
// them: device, driver and port. Two drivers exist:
//   PDF   writes each document as a PDF file into a directory (the port when
//         it names one, else the print directory below); nothing is needed
//         on the system, so printing always works;
//   CUPS  prints on the CUPS queue named by the device.
// A document is written to a hidden temporary file beside its final name
// and renamed when it ends, so an aborted or failed job leaves no file; the
// final name is the document name with ".pdf", never replacing a file that
// exists (" (2)", " (3)", ... are added).
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdi_types.h"

struct PrinterName {
  std::string device;
  std::string driver;
  std::string port;
};

// The printer that needs nothing: PDF files in the print directory.
PrinterName DefaultPrinter();
// The printer WIN.INI names ("device,driver,port"), else the default.
PrinterName ProfilePrinter();
// "device,driver,port", as WIN.INI keeps it.
std::string PrinterProfileText(const PrinterName& printer);

// Every printer there is: the PDF printer, WIN.INI's [devices] entries
// ("device=driver,port[,port...]", one entry per port) and the CUPS queues.
std::vector<PrinterName> InstalledPrinters();

// Where the PDF printer writes when its port names no directory: the one set
// here (MvnRun --print-dir), else the user's documents directory, else $HOME.
void SetPrintDirectory(const std::string& hostPath);
std::string PrintDirectory();
// The host path of the last PDF file a document was written to ("" if none).
std::string LastPrintedFile();

// A DC on a printer, good for measuring at once and for drawing between
// StartPage and EndPage; 0 when the printer cannot be opened. Delete it with
// DeleteDC (an open document is aborted).
HDC CreatePrinterDC(const PrinterName& printer);
bool IsPrinterDC(HDC dc);

struct DOCINFO {
  int cbSize = sizeof(DOCINFO);
  const char* lpszDocName = nullptr;
};

// Job results (negative on failure).
constexpr int SP_ERROR = -1;
constexpr int SP_APPABORT = -2;
constexpr int SP_USERABORT = -3;
constexpr int SP_OUTOFDISK = -4;
constexpr int SP_OUTOFMEMORY = -5;

// Called while a job runs so that the application can let messages through;
// FALSE cancels the job.
using ABORTPROC = BOOL (*)(HDC dc, int error);
int SetAbortProc(HDC dc, ABORTPROC proc);

// StartDoc returns a job number (> 0) or an SP_ code. Each page is framed by
// StartPage and EndPage; EndDoc finishes the file, AbortDoc drops it.
int StartDoc(HDC dc, const DOCINFO* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
