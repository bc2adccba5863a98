/*
 * Runs one procedure's access to a file record. Reopen opens the file by the record's stored name
 * and seeks to its stored position. Read, Write, ReadLine, MoveTo and Size then work through that
 * one handle, keeping position_ in step with the system's file pointer. Close writes position_
 * back into the record. Every session must start with a successful Reopen, and it ends with Close
 * or with the destructor, which closes without storing.
 */
#include "files/file_session.h"

#include <algorithm>

#include "core/strings.h"
#include "runtime/reporting.h"
#include "runtime/run_control.h"

namespace mvn {
namespace {

constexpr int kCannotReopen = 1089;  // "Unable to reopen file "%s"."
constexpr int kCannotReclose = 1090;
constexpr int kLineTooLong = 1098;   // "String in file is too long."
// Lines are looked for in blocks of this size, then read in one piece.
constexpr std::size_t kLineBlock = 256;
// Carriage return and line feed as byte values; ReadLine splits lines only on the carriage return.
constexpr char kCr = 13;
constexpr char kLf = 10;

UINT OpenStyle(FileAccess access) {
  switch (access) {
    case FileAccess::kWrite: return OF_WRITE | OF_REOPEN;
    case FileAccess::kReadWrite: return OF_READWRITE | OF_REOPEN;
    case FileAccess::kRead: break;
  }
  return OF_READ | OF_REOPEN;
}

}  // namespace

FileSession::~FileSession() {
  if (handle_ != HFILE_ERROR) _lclose(handle_);
}

bool FileSession::Reopen(FileRecord& record) {
  OFSTRUCT of;
  // The name is cut to fit the fixed buffer with room for its terminator, since OF_REOPEN opens
  // the file named in this structure.
  const std::size_t n = std::min(record.path.size(), sizeof of.szPathName - 1);
  record.path.copy(of.szPathName, n);
  of.szPathName[n] = '\0';
  for (;;) {
    handle_ = OpenFile(nullptr, &of, OpenStyle(record.access));
    if (handle_ != HFILE_ERROR) break;
    // Cancel is the default: where nobody answers, the question is not
    // asked forever.
    if (ScheduledRunInProgress() || !AskRetryCancel(kCannotReopen, record.shown, kAnswerCancel)) {
      return ReportFailure(kCannotReopen, record.shown);
    }
  }
  record_ = &record;
  position_ = record.position;
  if (!MoveTo(position_)) {
    // The handle is reset after closing so the destructor does not close it a second time.
    _lclose(handle_);
    handle_ = HFILE_ERROR;
    return ReportFailure(kCannotReopen, record.shown);
  }
  return true;
}

bool FileSession::Close() {
  if (handle_ == HFILE_ERROR) return true;
  // Needs a prior successful Reopen, since record_ is set only there.
  record_->position = position_;
  const bool closed = _lclose(handle_) == 0;
  // Reset before any report, so a second Close returns true at once.
  handle_ = HFILE_ERROR;
  return closed || ReportFailure(kCannotReclose, record_->shown);
}

std::int64_t FileSession::Size() {
  const LONG end = _llseek(handle_, 0, 2);
  // The end seek moves the file pointer, so MoveTo puts it back at position_; -1 if either step
  // fails.
  if (end == HFILE_ERROR || !MoveTo(position_)) return -1;
  return end;
}

bool FileSession::MoveTo(std::int64_t position) {
  // Kept within 0..INT32_MAX because position_ is 32-bit; when refused, position_ stays as it was.
  if (position < 0 || position > INT32_MAX) return false;
  if (_llseek(handle_, static_cast<LONG>(position), 0) == HFILE_ERROR) return false;
  position_ = static_cast<std::int32_t>(position);
  return true;
}

std::size_t FileSession::Read(void* buffer, std::size_t size) {
  const UINT got = _lread(handle_, buffer, static_cast<UINT>(size));
  // A failed read counts as nothing read and leaves position_ unchanged.
  if (got == static_cast<UINT>(HFILE_ERROR)) return 0;
  position_ += static_cast<std::int32_t>(got);
  return got;
}

bool FileSession::Write(const void* data, std::size_t size) {
  if (size == 0) return true;
  const UINT put = _lwrite(handle_, data, static_cast<UINT>(size));
  if (put == static_cast<UINT>(HFILE_ERROR)) return false;
  // position_ advances by what was written even when the write was short.
  position_ += static_cast<std::int32_t>(put);
  return put == size;
}

std::optional<std::string> FileSession::ReadLine(bool& at_end) {
  const std::int32_t start = position_;
  std::string line;
  char block[kLineBlock];
  std::size_t cr = std::string::npos;
  // Blocks are read until one holds a carriage return; each byte is looked
  // at once.
  while (cr == std::string::npos) {
    const std::size_t got = Read(block, sizeof block);
    if (got == 0) break;
    const char* found = std::find(block, block + got, kCr);
    line.append(block, static_cast<std::size_t>(found - block));
    if (found != block + got) cr = line.size();
    if (line.size() > static_cast<std::size_t>(kMaxStringLength)) {
      // The blocks already read moved the pointer, so it goes back to where the line began.
      MoveTo(start);
      ReportError(kLineTooLong);
      return std::nullopt;
    }
  }
  at_end = cr == std::string::npos && line.empty();
  // Example: the bytes "ab\r\ncd" from position 0 give line "ab" and next 2, then 3 past the CR.
  // The byte at 3 is LF, so the session ends at 4. Bytes read after the CR are given back by the
  // final MoveTo.
  std::int64_t next = start + static_cast<std::int64_t>(line.size());
  if (cr != std::string::npos) {
    ++next;  // the CR
    char after = 0;
    MoveTo(next);
    if (Read(&after, 1) == 1 && after == kLf) {
      ++next;
    } else if (!line.empty() && line.back() == kLf) {
      line.pop_back();
    }
  }
  MoveTo(next);
  return line;
}

}  // namespace mvn
