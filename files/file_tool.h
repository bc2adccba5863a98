// File tools: the hidden windows of the class "MvFFi" that stand for the
// files FileOpen binds to numbers. Each holds its file's record: the access
// asked for, the position the next procedure continues from and the full
// name by which every procedure reopens the file.
#pragma once

#include <cstdint>
#include <string>

#include "core/value.h"
#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kFileClass = "MvFFi";
inline constexpr int kLastFileNumber = 32767;

enum class FileAccess : std::uint8_t { kRead = 0, kWrite = 1, kReadWrite = 2 };

struct FileRecord {
  FileAccess access = FileAccess::kRead;
  std::int32_t position = 0;
  std::string path;   // the full DOS name
  std::string shown;  // the same in lower case, for messages
};

// Registers "MvFFi" (once).
void RegisterFileClass(HINSTANCE instance);
// A File tool holding the record; 0 when the window cannot be made.
HWND CreateFileTool(int number, FileRecord record);
// The record of a File tool (nullptr for another window).
FileRecord* FileRecordOf(HWND tool);

// The File tool a procedure's rsFileNum names: 1426 naming "rsFileNum"
// outside 1..32767, 1088 "Unable to access file %d." when no File tool has
// that number; 0 after reporting.
HWND FindFileTool(const Value* number);
// Its record; nullptr after reporting.
FileRecord* FindOpenFile(const Value* number);

}  // namespace mvn
