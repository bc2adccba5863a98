// One procedure's use of an open file. The operating-system file is not
// kept open between procedures: each one reopens it by its full name, seeks
// to the stored position, does its work and closes it again, storing the
// position it reached.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "files/file_tool.h"
#include "platform/kernel/dos_file.h"

namespace mvn {

class FileSession {
 public:
  FileSession() = default;
  ~FileSession();  // a session left open is closed without storing
  FileSession(const FileSession&) = delete;
  FileSession& operator=(const FileSession&) = delete;

  // Reopens the record's file at its position. While no scheduled program
  // runs the user may retry (1089 "Unable to reopen file "%s"." asked with
  // Retry and Cancel, Cancel the default); false after reporting 1089.
  bool Reopen(FileRecord& record);
  // Closes, storing the position reached; 1090 when the close fails.
  bool Close();

  std::int32_t position() const { return position_; }
  HFILE handle() const { return handle_; }
  // The file's size (the position is kept); -1 when it cannot be told.
  std::int64_t Size();
  // Moves to an absolute position; false when the system refuses it.
  bool MoveTo(std::int64_t position);

  // Reads up to `size` bytes; the count read.
  std::size_t Read(void* buffer, std::size_t size);
  // Writes all bytes; false (nothing reported) on a short write.
  bool Write(const void* data, std::size_t size);

  // One line: the characters up to a carriage return, the line end (CR LF,
  // a lone CR, or LF CR whose LF is not part of the line) skipped. An
  // empty text without line end at the end of the file: `at_end` is set.
  // Nothing after reporting 1098 "String in file is too long.".
  std::optional<std::string> ReadLine(bool& at_end);

 private:
  FileRecord* record_ = nullptr;
  HFILE handle_ = HFILE_ERROR;
  std::int32_t position_ = 0;
};

}  // namespace mvn
