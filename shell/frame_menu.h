// The frame's menu bar (File, Edit, Window), its command numbers and the
// frame's accelerator table.
#pragma once

#include <vector>

#include "platform/user/menu.h"
#include "platform/user/message_accel.h"
#include "tools/framework/tool_commands.h"

namespace mvn {

// The frame's own commands; those it passes to the active tool are in
// tool_commands.h.
enum FrameCommand : UINT {
  kCmdClose = 163,
  kCmdPrinterSetup = 168,
  kCmdExit = 169,
  kCmdNoFrameAction173 = 173,
  kCmdAbort = 175,
  kCmdNoFrameAction184 = 184,
  kCmdNoFrameAction186 = 186,
  kCmdCopyWindow = 193,
  kCmdTile = 230,
  kCmdCascade = 231,
  kCmdArrangeIcons = 232,
  kCmdShowPrintLog = 235,
  kCmdShowErrorLog = 236,
  kCmdShowScheduler = 237,
  kCmdMoreWindows = 238,
  kCmdFirstWindow = 239,  // 239..247: the numbered windows
  kCmdLastWindow = 247,
  kCmdHelp = 307,
  kCmdFirstMenuKey = 403,  // 403..442: function keys of program Menus
  kCmdLastMenuKey = 442,
  kCmdFirstSystem = 961,   // 961..967: system commands for the active tool
  kCmdLastSystem = 967,
  kCmdFirstProgramMenu = 2000,  // 2000..2999: items of program Menus
  kCmdEndProgramMenu = 3000,
};

// Positions of the popups in the menu bar.
enum FramePopup : int { kFileMenu = 0, kEditMenu = 1, kWindowMenu = 2 };
// The Window popup's fixed items (Tile, Cascade, Arrange Icons, separator,
// Show Print Log, Show Scheduler); the window list follows them.
inline constexpr int kFixedWindowItems = 6;

// The menu bar of the frame.
std::vector<MenuTemplateItem> FrameMenuTemplate();

// The frame's accelerators.
std::vector<ACCEL> FrameAccelerators();

// The system command a command 961..967 stands for (restore, move, size,
// minimize, maximize, close, next window).
WPARAM SystemCommandFor(UINT command);

}  // namespace mvn
