/*
 * Reports fixed system flags; nothing about the machine is probed.
 */
#include "platform/kernel/process_info.h"

DWORD GetWinFlags() { return WF_PMODE | WF_ENHANCED | WF_CPU486 | WF_80x87; }
