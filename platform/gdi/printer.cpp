// Printers and print jobs over Qt: PDF files through QPdfWriter, CUPS queues
// through QPrinter.
#include "platform/gdi/printer.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_state_qt.h"
#include "platform/host/codepage_1252.h"
#include "platform/kernel/profile.h"

namespace {

// The driver names a PrinterName carries; CreatePrinterDC compares them without regard to case.
constexpr const char* kPdfDriver = "PDF";
constexpr const char* kCupsDriver = "CUPS";
// Dots per inch of the PDF writer, so page metrics come out in 300ths of an inch.
constexpr int kPdfResolution = 300;
// The edge of the sheet a typical office printer cannot reach.
constexpr double kUnprintableMillimetres = 6.35;

// Empty until SetPrintDirectory is called; PrintDirectory then falls back to the documents
// directory or HOME.
std::string g_printDirectory;
// Set only by a PDF EndDoc that placed its file; queue jobs leave it unchanged.
std::string g_lastPrintedFile;

// Everything one printer DC owns: the paged device, the painter drawing on it and the state of the
// document between StartDoc and EndDoc. OpenPdf sets pdf and OpenQueue sets queue, never both, and
// each points into device.
struct PrintJob {
  QFile file;  // PDF: the temporary file the writer fills
  // Owns the QPdfWriter or QPrinter; pdf and queue are views of it, not owners.
  std::unique_ptr<QPagedPaintDevice> device;
  QPdfWriter* pdf = nullptr;    // when the device writes PDF
  QPrinter* queue = nullptr;    // when it prints on a CUPS queue
  // Active only between a StartDoc that succeeded and EndDoc or Discard.
  QPainter painter;
  ABORTPROC abortProc = nullptr;
  std::string directory;        // PDF: where the file goes
  std::string temporaryPath;    // PDF: written here until the document ends
  std::string documentName;
  // Pages begun in the current document; StartPage asks the device for a new page only when this
  // is above zero.
  int pages = 0;
  // Blocks a second StartDoc and any page call made outside a document.
  bool started = false;
};

// Never destroyed: a job still open at exit must not be ended after the
// application object has gone.
std::map<HDC, std::unique_ptr<PrintJob>>& Jobs() {
  // Keyed by the handle CreatePainterDC returned; an entry leaves only through DropPrinterJob.
  static auto& jobs = *new std::map<HDC, std::unique_ptr<PrintJob>>;
  return jobs;
}

// Null for any DC that is not a printer DC, which every job call below turns into SP_ERROR.
PrintJob* JobOf(HDC dc) {
  auto it = Jobs().find(dc);
  return it == Jobs().end() ? nullptr : it->second.get();
}

// Only spaces and tabs at the two ends go: "  a b\t" gives "a b", and an all-blank text gives "".
std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// Always yields at least one part and keeps empty ones: "a,,b" gives a, "" and b, while "" gives
// one empty part.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    parts.push_back(Trim(text.substr(start, comma == std::string::npos ? std::string::npos
                                                                        : comma - start)));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// A missing key yields the empty default; the value is cut to the length GetProfileString reports.
std::string ProfileString(const char* section, const char* key) {
  std::vector<char> buffer(4096);
  const int length = GetProfileString(section, key, "", buffer.data(), static_cast<int>(buffer.size()));
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

// The directory a PDF printer writes to: its port when that is a path.
std::string PdfDirectory(const PrinterName& printer) {
  // An absolute port is used as it is. With HOME=/home/a, "~/out" gives /home/a/out. A port such
  // as "FILE:" falls through to the print directory.
  const std::string& port = printer.port;
  if (!port.empty() && port[0] == '/') return port;
  if (port.size() >= 2 && port[0] == '~' && port[1] == '/') {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + port.substr(1);
  }
  return PrintDirectory();
}

// The file name a document gets: its name without what a file name cannot
// hold, at most 200 bytes of UTF-8.
std::string FileStemFor(const std::string& documentName) {
  // Converted to UTF-8 first, so every byte from 0x80 up belongs to a multi-byte character and is
  // kept.
  std::string stem;
  for (char c : Utf8From1252(documentName)) {
    const auto byte = static_cast<unsigned char>(c);
    stem += (byte < 0x20 || c == '/') ? '_' : c;
  }
  // Leading dots are dropped after trimming so the final name is not hidden like the temporary
  // file: "..x" becomes "x".
  stem = Trim(stem);
  while (!stem.empty() && stem.front() == '.') stem.erase(stem.begin());
  // After the cut, trailing continuation bytes (10xxxxxx) are popped and then one lead byte
  // (11xxxxxx), so a character split at byte 200 disappears whole.
  if (stem.size() > 200) {
    stem.resize(200);
    // Never cut a multi-byte character in two.
    while (!stem.empty() && (static_cast<unsigned char>(stem.back()) & 0xC0) == 0x80) stem.pop_back();
    if (!stem.empty() && static_cast<unsigned char>(stem.back()) >= 0xC0) stem.pop_back();
  }
  // A name of only dots, blanks or nothing at all becomes "Document".
  return stem.empty() ? "Document" : stem;
}

// Moves the finished file to the first free name; false when none is free
// or the move fails.
bool MoveToFreeName(const std::string& from, const std::string& directory, const std::string& stem,
                    std::string* placed) {
  // Tries "stem.pdf", then "stem (2).pdf", "stem (3).pdf" and so on up to "stem (9999).pdf".
  for (int n = 1; n < 10000; ++n) {
    const std::string name = n == 1 ? stem + ".pdf" : stem + " (" + std::to_string(n) + ").pdf";
    const std::string target = directory + "/" + name;
    // RENAME_NOREPLACE makes the check and the move one step, so a file that appears meanwhile is
    // not overwritten.
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      *placed = target;
      return true;
    }
    // The name is taken; the next number is tried.
    if (errno == EEXIST) continue;
    // A file system without the no-replace rename: a hard link cannot
    // replace either.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // link fails with EEXIST on a taken name just as the rename does; on success the source is
    // unlinked so that only the final name remains.
    if (link(from.c_str(), target.c_str()) == 0) {
      unlink(from.c_str());
      *placed = target;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

// Letter for the United States, Canada and Mexico, A4 for every other territory of the current
// locale.
QPageSize LocalPaper() {
  const QLocale::Territory territory = QLocale().territory();
  const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada ||
                      territory == QLocale::Mexico;
  return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

std::unique_ptr<PrintJob> OpenPdf(const PrinterName& printer) {
  auto job = std::make_unique<PrintJob>();
  job->directory = PdfDirectory(printer);
  // The writer measures at once; its file is opened by StartDoc.
  auto pdf = std::make_unique<QPdfWriter>(&job->file);
  // With A4 at this resolution, PrinterPageCaps reports a PHYSICALWIDTH of about 2480.
  pdf->setResolution(kPdfResolution);
  // The margins become the paint rectangle whose origin PrinterPageCaps gives as
  // PHYSICALOFFSETX/Y: 6.35 mm is 75 pixels at 300 dpi.
  pdf->setPageLayout(QPageLayout(LocalPaper(), QPageLayout::Portrait,
                                 QMarginsF(kUnprintableMillimetres, kUnprintableMillimetres,
                                           kUnprintableMillimetres, kUnprintableMillimetres),
                                 QPageLayout::Millimeter));
  pdf->setCreator(QStringLiteral("Morvane"));
  // The raw pointer is taken before the move, since pdf is empty after it.
  job->pdf = pdf.get();
  job->device = std::move(pdf);
  return job;
}

std::unique_ptr<PrintJob> OpenQueue(const PrinterName& printer) {
  // The device name is converted from Windows-1252 to UTF-8 to look up the queue; an unknown queue
  // or an invalid QPrinter gives null.
  const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(Utf8From1252(printer.device)));
  if (info.isNull()) return nullptr;
  auto job = std::make_unique<PrintJob>();
  auto queue = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
  if (!queue->isValid()) return nullptr;
  job->queue = queue.get();
  job->device = std::move(queue);
  return job;
}

// Ends the painter and removes what a PDF job wrote so far.
void Discard(PrintJob& job) {
  if (job.painter.isActive()) {
    // A queue job is aborted before its painter ends, so the partly drawn pages are cancelled
    // rather than sent.
    if (job.queue) job.queue->abort();
    job.painter.end();
  }
  job.file.close();
  // Only a PDF job has a temporary path, and EndDoc clears it once the file is placed, so a
  // finished file is never unlinked here.
  if (!job.temporaryPath.empty()) unlink(job.temporaryPath.c_str());
  job.temporaryPath.clear();
  job.started = false;
  job.pages = 0;
}

// The abort procedure's verdict; an abort cancels the document.
int CheckAbort(HDC dc, PrintJob& job) {
  // The procedure is called with error 0. A FALSE answer discards the document and gives
  // SP_APPABORT; any other answer, or no procedure, gives 1.
  if (job.abortProc && !job.abortProc(dc, 0)) {
    Discard(job);
    return SP_APPABORT;
  }
  return 1;
}

}  // namespace

PrinterName DefaultPrinter() { return {"Print to PDF", kPdfDriver, "FILE:"}; }

PrinterName ProfilePrinter() {
  // "Office,CUPS,CUPS:" gives device Office, driver CUPS and port CUPS:. Parts after the third are
  // ignored. Fewer than three parts, or an empty device or driver, fall back to the PDF printer.
  const std::vector<std::string> parts = SplitCommas(ProfileString("windows", "device"));
  if (parts.size() < 3 || parts[0].empty() || parts[1].empty()) return DefaultPrinter();
  return {parts[0], parts[1], parts[2]};
}

std::string PrinterProfileText(const PrinterName& printer) {
  return printer.device + "," + printer.driver + "," + printer.port;
}

std::vector<PrinterName> InstalledPrinters() {
  // The PDF printer is always first. Duplicates are judged by device and port only, so a later
  // entry that differs only in driver is dropped.
  std::vector<PrinterName> printers{DefaultPrinter()};
  auto add = [&printers](const PrinterName& printer) {
    for (const PrinterName& known : printers) {
      if (known.device == printer.device && known.port == printer.port) return;
    }
    printers.push_back(printer);
  };
  std::vector<char> keys(8192);
  GetProfileString("devices", nullptr, "", keys.data(), static_cast<int>(keys.size()));
  // The buffer is walked as null-terminated key names ended by an empty one.
  for (const char* key = keys.data(); *key; key += std::strlen(key) + 1) {
    const std::vector<std::string> parts = SplitCommas(ProfileString("devices", key));
    // "Name=PDF,FILE:,~/out" adds two printers, one for each port after the driver.
    for (std::size_t i = 1; i < parts.size(); ++i) add({key, parts[0], parts[i]});
  }
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    add({Utf8To1252(name.toStdString()), kCupsDriver, "CUPS:"});
  return printers;
}

void SetPrintDirectory(const std::string& hostPath) { g_printDirectory = hostPath; }

std::string PrintDirectory() {
  if (!g_printDirectory.empty()) return g_printDirectory;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && std::filesystem::is_directory(documents.toStdString()))
    return documents.toStdString();
  const char* home = std::getenv("HOME");
  // "." when HOME is unset or empty.
  return home && *home ? home : ".";
}

std::string LastPrintedFile() { return g_lastPrintedFile; }

HDC CreatePrinterDC(const PrinterName& printer) {
  std::unique_ptr<PrintJob> job;
  if (strcasecmp(printer.driver.c_str(), kPdfDriver) == 0) {
    job = OpenPdf(printer);
  } else if (strcasecmp(printer.driver.c_str(), kCupsDriver) == 0) {
    job = OpenQueue(printer);
  }
  // Any driver other than PDF or CUPS, or a queue that cannot be opened, gives 0.
  if (!job) return 0;
  // The painter draws only between StartDoc and EndDoc; until then the DC
  // measures.
  const HDC dc = CreatePainterDC(job->painter, job->device.get(), nullptr);
  DcObject* record = DcOf(dc);
  if (!record) return 0;
  // Marks the DC so that PrinterPageCaps may treat its device as a paged device.
  record->printer = true;
  // The map owns the job, which owns the device and painter the DC draws with.
  Jobs()[dc] = std::move(job);
  return dc;
}

bool IsPrinterDC(HDC dc) { return JobOf(dc) != nullptr; }

void DropPrinterJob(HDC dc) {
  auto it = Jobs().find(dc);
  if (it == Jobs().end()) return;
  // Any open document is discarded before the job and its device are destroyed.
  Discard(*it->second);
  Jobs().erase(it);
}

int PrinterPageCaps(const DcObject& record, int index) {
  // A printer DC's device is its job's paged device.
  const auto* device = record.printer ? static_cast<const QPagedPaintDevice*>(record.device) : nullptr;
  if (!device) return 0;
  const QPageLayout layout = device->pageLayout();
  // Values are in device pixels at the device's logical dpi: the full sheet for the sizes and the
  // origin of the paint rectangle for the offsets.
  const int dpi = device->logicalDpiX();
  switch (index) {
    case PHYSICALWIDTH: return layout.fullRectPixels(dpi).width();
    case PHYSICALHEIGHT: return layout.fullRectPixels(dpi).height();
    case PHYSICALOFFSETX: return layout.paintRectPixels(dpi).left();
    case PHYSICALOFFSETY: return layout.paintRectPixels(dpi).top();
    default: return 0;
  }
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
  PrintJob* job = JobOf(dc);
  if (!job) return SP_ERROR;
  // A null proc removes the procedure, and CheckAbort then always returns 1.
  job->abortProc = proc;
  return 1;
}

int StartDoc(HDC dc, const DOCINFO* info) {
  PrintJob* job = JobOf(dc);
  if (!job || job->started) return SP_ERROR;
  // A null info or name gives an empty name, which FileStemFor turns into "Document".
  job->documentName = info && info->lpszDocName ? info->lpszDocName : "";
  const QString title = QString::fromStdString(Utf8From1252(job->documentName));
  if (job->pdf) {
    std::error_code error;
    // Errors are ignored here; a directory that could not be made shows as a mkstemp failure.
    std::filesystem::create_directories(job->directory, error);
    // "Report" in /home/a/out gives /home/a/out/.Report.pdf.XXXXXX; the leading dot hides it and
    // mkstemp replaces the six X's.
    std::string pattern = job->directory + "/." + FileStemFor(job->documentName) + ".pdf.XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) return errno == ENOSPC ? SP_OUTOFDISK : SP_ERROR;
    job->temporaryPath = pattern;
    // AutoCloseHandle hands fd over to the QFile; when the open fails, the descriptor is closed
    // here instead.
    if (!job->file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
      close(fd);
      Discard(*job);
      return SP_ERROR;
    }
    job->pdf->setTitle(title);
  } else {
    job->queue->setDocName(title);
  }
  // begin opens the first page, so the first StartPage does not ask for one.
  if (!job->painter.begin(job->device.get())) {
    Discard(*job);
    return SP_ERROR;
  }
  job->started = true;
  job->pages = 0;
  // Job numbers count up from 1 across all printer DCs.
  static int jobNumber = 0;
  return ++jobNumber;
}

int StartPage(HDC dc) {
  PrintJob* job = JobOf(dc);
  if (!job || !job->started) return SP_ERROR;
  // The device opens with its first page; every later one is asked for.
  if (job->pages > 0 && !job->device->newPage()) {
    Discard(*job);
    return SP_ERROR;
  }
  ++job->pages;
  return CheckAbort(dc, *job);
}

int EndPage(HDC dc) {
  PrintJob* job = JobOf(dc);
  if (!job || !job->started) return SP_ERROR;
  return CheckAbort(dc, *job);
}

int EndDoc(HDC dc) {
  PrintJob* job = JobOf(dc);
  if (!job || !job->started) return SP_ERROR;
  // started is cleared whatever the outcome, so a second EndDoc returns SP_ERROR.
  bool ended = job->painter.end();
  job->started = false;
  // A queue job is finished once its painter ends.
  if (!job->pdf) return ended ? 1 : SP_ERROR;
  // A full disk shows when the last bytes are flushed.
  ended = job->file.flush() && job->file.error() == QFileDevice::NoError && ended;
  const bool full = job->file.error() == QFileDevice::ResourceError;
  job->file.close();
  std::string placed;
  struct stat written {};
  // An empty or unreadable temporary file counts as a failure, and the file is not moved.
  const bool ok = ended && stat(job->temporaryPath.c_str(), &written) == 0 && written.st_size > 0 &&
                  MoveToFreeName(job->temporaryPath, job->directory, FileStemFor(job->documentName),
                                 &placed);
  // A failed move leaves the temporary file in place, and Discard unlinks it.
  if (!ok) {
    Discard(*job);
    return full ? SP_OUTOFDISK : SP_ERROR;
  }
  // Cleared so that a later Discard cannot unlink the placed file.
  job->temporaryPath.clear();
  g_lastPrintedFile = placed;
  return 1;
}

int AbortDoc(HDC dc) {
  PrintJob* job = JobOf(dc);
  if (!job) return SP_ERROR;
  Discard(*job);
  // Returns 1 even when no document is open.
  return 1;
}
