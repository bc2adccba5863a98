// The frame's menu bar and accelerators.
#include "shell/frame_menu.h"

namespace mvn {

// Builds the three popups of the bar in the order File, Edit, Window, which kFileMenu, kEditMenu
// and kWindowMenu index. MF_GRAYED items start disabled. The text after a tab only labels a key;
// the keys themselves come from FrameAccelerators. The Window popup holds six items, the count
// kFixedWindowItems gives, so adding one here means changing that constant too.
std::vector<MenuTemplateItem> FrameMenuTemplate() {
  // One separator value, with empty text and command 0, reused at each break in the popups.
  const MenuTemplateItem separator{"", 0, MF_SEPARATOR, {}};
  return {
      {"&File",
       0,
       MF_POPUP,
       {
           {"&Close", kCmdClose, MF_STRING, {}},
           {"Save &As...", kCmdSaveAs, MF_GRAYED, {}},
           separator,
           {"&Print", kCmdPrint, MF_STRING, {}},
           {"P&rinter Setup...", kCmdPrinterSetup, MF_STRING, {}},
           separator,
           {"E&xit", kCmdExit, MF_STRING, {}},
       }},
      {"&Edit",
       0,
       MF_POPUP,
       {
           {"&Undo\tAlt+BkSp", kCmdUndo, MF_GRAYED, {}},
           separator,
           {"Cu&t\tShift+Del", kCmdCut, MF_GRAYED, {}},
           {"&Copy\tCtrl+Ins", kCmdCopy, MF_GRAYED, {}},
           {"&Paste\tShift+Ins", kCmdPaste, MF_GRAYED, {}},
           {"C&lear Selection\tDel", kCmdClearSelection, MF_GRAYED, {}},
           {"Clear &All\tCtrl+Shift+Del", kCmdClearAll, MF_GRAYED, {}},
           separator,
           {"&Find...\tCtrl+F", kCmdFind, MF_GRAYED, {}},
           {"Find &Again\tCtrl+A", kCmdFindAgain, MF_GRAYED, {}},
           {"&Replace...\tCtrl+R", kCmdReplace, MF_GRAYED, {}},
           {"&Where...\tCtrl+W", kCmdWhere, MF_GRAYED, {}},
           separator,
           {"C&opy Window", kCmdCopyWindow, MF_STRING, {}},
       }},
      {"&Window",
       0,
       MF_POPUP,
       {
           {"&Tile", kCmdTile, MF_STRING, {}},
           {"&Cascade", kCmdCascade, MF_STRING, {}},
           {"Arrange &Icons", kCmdArrangeIcons, MF_STRING, {}},
           separator,
           {"Show &Print Log\tCtrl+P", kCmdShowPrintLog, MF_STRING, {}},
           {"Show Sc&heduler", kCmdShowScheduler, MF_STRING, {}},
       }},
  };
}

std::vector<ACCEL> FrameAccelerators() {
  constexpr BYTE kKey = FVIRTKEY;
  constexpr BYTE kShift = FVIRTKEY | FSHIFT;
  constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
  constexpr BYTE kCtrlShift = FVIRTKEY | FCONTROL | FSHIFT;
  constexpr BYTE kCtrlAlt = FVIRTKEY | FCONTROL | FALT;
  constexpr BYTE kAlt = FVIRTKEY | FALT;
  // The Ctrl+F4..Ctrl+F10 entries carry the system numbers 961..967 that SystemCommandFor
  // translates: Ctrl+F4 gives 966 and then SC_CLOSE, and Ctrl+F6 gives 967, which falls to
  // SC_NEXTWINDOW.
  std::vector<ACCEL> table = {
      {kKey, VK_F1, kCmdHelp},
      {kCtrl, VK_F4, 966},
      {kCtrl, VK_F5, 961},
      {kCtrl, VK_F6, 967},
      {kCtrl, VK_F7, 962},
      {kCtrl, VK_F8, 963},
      {kCtrl, VK_F9, 964},
      {kCtrl, VK_F10, 965},
      {kShift, VK_BACK, kCmdNoFrameAction184},
      {kAlt, VK_BACK, kCmdUndo},
      {kKey, VK_DELETE, kCmdNoFrameAction186},
      {kShift, VK_DELETE, kCmdCut},
      {kCtrlShift, VK_DELETE, kCmdClearAll},
      {kCtrl, VK_INSERT, kCmdCopy},
      {kShift, VK_INSERT, kCmdPaste},
      {kCtrl, 'A', kCmdFindAgain},
      {kCtrl, 'C', kCmdAbort},
      {kCtrl, 'F', kCmdFind},
      {kCtrl, 'P', kCmdShowPrintLog},
      {kCtrl, 'R', kCmdReplace},
      {kCtrl, 'W', kCmdWhere},
      {kCtrlAlt, VK_F2, kCmdNoFrameAction173},
  };
  // F3..F12 alone, with Shift, with Ctrl+Shift and with Ctrl+Alt: the
  // function keys of program Menus, ten commands per combination.
  const BYTE kFunctionKeyCombinations[] = {kKey, kShift, kCtrlShift, kCtrlAlt};
  // Four combinations of ten consecutive keys number 40 commands, 403..442, matching
  // kCmdFirstMenuKey..kCmdLastMenuKey. For example, F3 alone is 403, Shift+F3 is 413,
  // Ctrl+Shift+F3 is 423 and Ctrl+Alt+F12 is 442.
  WORD command = kCmdFirstMenuKey;
  for (BYTE flags : kFunctionKeyCombinations) {
    for (WORD key = VK_F3; key <= VK_F12; ++key) table.push_back({flags, key, command++});
  }
  return table;
}

// Only 961..966 have their own case; 967 and any other number give SC_NEXTWINDOW. OnCommand calls
// this only for 961..967.
WPARAM SystemCommandFor(UINT command) {
  switch (command) {
    case 961:
      return SC_RESTORE;
    case 962:
      return SC_MOVE;
    case 963:
      return SC_SIZE;
    case 964:
      return SC_MINIMIZE;
    case 965:
      return SC_MAXIMIZE;
    case 966:
      return SC_CLOSE;
    default:
      return SC_NEXTWINDOW;
  }
}

}  // namespace mvn
