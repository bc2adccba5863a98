/*
 * Holds the kind table, indexed by the kind number less kKindLog. A window counts as a tool only
 * when the kind word of its record is in range and its window class is that kind's own, so a
 * foreign window whose record word happens to fall in range is not taken for a tool.
 */
#include "tools/framework/tool_kinds.h"

#include <array>

#include "platform/user/window.h"

namespace mvn {
namespace {

// In the order of the internal kind numbers 102..111.
constexpr std::array<ToolKindInfo, 10> kKinds = {{
    {kKindLog, "MvLog", 256, "Log", true, 1565, 1, 3},
    {kKindForm, "MvFrW", 1024, "Form", false, 1145, 1, 7},
    {kKindSheet, "MvSht", 128, "Sheet", true, 1745, 2, 63},
    {kKindScheduler, "MvScd", 512, "Scheduler", false, 0, 0, 3},
    {kKindChart, "MvCht", 32, "Chart", true, 1605, 1, 3},
    {kKindBoard, "MvBrd", 64, "Board", true, 1675, 2, 15},
    {kKindFile, "MvFFi", 0, "File", false, 0, 0, 3},
    {kKindMenu, "MvMnu", 2048, "Menu", false, 1303, 1, 3},
    {kKindDde, "MvDDE", 4096, "DDE session", false, 0, 4, 3},
    {kKindFont, "MvFnt", 8192, "Font", false, 1134, 0, 3},
}};

}  // namespace

// The kind must be one of 102..111; the index is not checked here.
const ToolKindInfo& KindInfo(ToolKind kind) { return kKinds[kind - kKindLog]; }

std::optional<ToolKind> ToolKindOf(HWND hwnd) {
  if (!IsWindow(hwnd)) return std::nullopt;
  const WORD kind = GetWindowWord(hwnd, kToolKind);
  // Rejecting an out-of-range word first keeps the table index below valid for the class-name
  // comparison that follows.
  if (kind < kKindLog || kind > kKindFont) return std::nullopt;
  char name[16] = {};
  GetClassName(hwnd, name, sizeof name);
  if (std::string(name) != kKinds[kind - kKindLog].window_class) return std::nullopt;
  return static_cast<ToolKind>(kind);
}

std::string ToolName(ToolKind kind, int number) {
  return std::string(KindInfo(kind).name) + " " + std::to_string(number);
}

}  // namespace mvn
