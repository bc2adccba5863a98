/*
 * Keeps each File tool's FileRecord in a map keyed by its hidden window. CreateFileTool makes the
 * child window in the tool workspace, marks its kind, number and flags, and stores the record.
 * Destroying the window drops both the tool and its record. FindFileTool checks the number and
 * looks the tool up by kind and number, and FindOpenFile hands back that tool's record.
 */
#include "files/file_tool.h"

#include <map>
#include <utility>

#include "core/arguments.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_record.h"
#include "tools/framework/tool_registry.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

constexpr int kCannotAccess = 1088;  // "Unable to access file %d."

// The records belong to their windows: made with the tool, dropped with it.
std::map<HWND, FileRecord>& Records() {
  static std::map<HWND, FileRecord> records;
  return records;
}

LRESULT FileToolProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_DESTROY) {
    ForgetTool(hwnd);
    // Any FileRecord pointer taken for this window is invalid from here on.
    Records().erase(hwnd);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

void RegisterFileClass(HINSTANCE instance) {
  RegisterHiddenToolClass(instance, kFileClass, &FileToolProc);
}

HWND CreateFileTool(int number, FileRecord record) {
  const HWND tool = CreateWindow(kFileClass, "", WS_CHILD, 0, 0, 0, 0, ToolWorkspace(), 0, 0, nullptr);
  if (!tool) return 0;
  SetWindowWord(tool, kToolKind, kKindFile);
  SetWindowWord(tool, kToolNumber, static_cast<WORD>(number));
  SetWindowWord(tool, kToolFlags, kToolNoRestyle);
  // A record already held under the same window handle is replaced.
  Records()[tool] = std::move(record);
  return tool;
}

FileRecord* FileRecordOf(HWND tool) {
  const auto found = Records().find(tool);
  return found == Records().end() ? nullptr : &found->second;
}

HWND FindFileTool(const Value* number) {
  const auto checked = GetRangedInt(number, 1, kLastFileNumber, "rsFileNum");
  // When the range check fails, 0 comes back with no further report from here.
  if (!checked) return 0;
  const HWND tool = FindTool(kKindFile, *checked, ToolWorkspace());
  if (tool == 0) ReportError(kCannotAccess, *checked);
  return tool;
}

FileRecord* FindOpenFile(const Value* number) {
  const HWND tool = FindFileTool(number);
  return tool == 0 ? nullptr : FileRecordOf(tool);
}

}  // namespace mvn
