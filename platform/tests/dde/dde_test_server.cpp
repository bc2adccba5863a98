/*
 * Runs a one-window DDE server: RunTestServer registers a class whose procedure is ServerProc,
 * creates one window of it and pumps messages until ServerProc has seen TERMINATE or the time is
 * up. ServerProc takes the sender window from wParam and atoms or memory blocks from the low and
 * high words of lParam, and answers each message through the DDE transport. The flag g_ended is
 * the only state the procedure and the loop share, and it also decides the exit status.
 */
#include "dde_test_server.h"

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// Set by ServerProc on TERMINATE and read by RunTestServer's loop and exit status.
bool g_ended = false;

// A zero atom gives an empty string without a lookup.
std::string AtomText(ATOM atom) {
  char name[256] = {};
  if (atom != 0) GlobalGetAtomName(atom, name, sizeof name);
  return name;
}

// Reads from byte skip up to the first NUL or the block's end, whichever comes first; a block that
// fails to lock or is no longer than skip gives an empty string.
std::string BlockText(HGLOBAL block, DWORD skip) {
  const char* data = static_cast<const char*>(GlobalLock(block));
  const DWORD size = GlobalSize(block);
  std::string text = data && size > skip ? std::string(data + skip, strnlen(data + skip, size - skip)) : "";
  GlobalUnlock(block);
  return text;
}

// Flags go in bytes 0 and 1 as a little-endian word, the format in byte 2 and the text from byte
// 4; GMEM_ZEROINIT leaves byte 3 and the extra last byte zero, so "hello T" gives a 12-byte block
// ending in a NUL.
HGLOBAL DataBlock(WORD flags, const std::string& text) {
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(text.size() + 5));
  auto* data = static_cast<std::uint8_t*>(GlobalLock(block));
  data[0] = static_cast<std::uint8_t>(flags);
  data[1] = static_cast<std::uint8_t>(flags >> 8);
  data[2] = kDdeFormatText;
  std::memcpy(data + 4, text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

LRESULT ServerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const HWND from = static_cast<HWND>(wParam);
  const WORD low = LOWORD(static_cast<std::uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<std::uintptr_t>(lParam));
  switch (msg) {
    case WM_DDE_INITIATE:
      // Only application "Srv" with topic "T" gets an answer, and the ACK is sent rather than
      // posted, with fresh atoms for both names.
      if (IsDdePeerWindow(from) && AtomText(low) == "Srv" && AtomText(high) == "T") {
        SendMessage(from, WM_DDE_ACK, hwnd, MAKELPARAM(GlobalAddAtom("Srv"), GlobalAddAtom("T")));
      }
      return 0;
    case WM_DDE_EXECUTE: {
      const WORD status = BlockText(high, 0) == "ok" ? kDdeAckPositive : kDdeAckNegative;
      // The commands block goes back in the high word with the status.
      PostDdeMessage(from, WM_DDE_ACK, hwnd, MAKELPARAM(status, high));
      return 0;
    }
    case WM_DDE_REQUEST: {
      const HGLOBAL block = DataBlock(kDdeResponse | kDdeRelease, "hello " + AtomText(high));
      PostDdeMessage(from, WM_DDE_DATA, hwnd, MAKELPARAM(block, high));
      return 0;
    }
    case WM_DDE_POKE:
      // POKE's data block comes in the low word and is freed here before the acknowledgement.
      GlobalFree(low);
      PostDdeMessage(from, WM_DDE_ACK, hwnd, MAKELPARAM(kDdeAckPositive, high));
      return 0;
    case WM_DDE_TERMINATE:
      PostDdeMessage(from, WM_DDE_TERMINATE, hwnd, 0);
      g_ended = true;
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

}  // namespace

int RunTestServer(int seconds) {
  WNDCLASS wc;
  wc.lpfnWndProc = &ServerProc;
  wc.lpszClassName = "MvnTestDdeServer";
  RegisterClass(&wc);
  const HWND server = CreateWindow("MvnTestDdeServer", "server", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Polls every 5 ms instead of blocking, so the deadline is checked even when no message arrives.
  while (!g_ended && std::chrono::steady_clock::now() < deadline) {
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The TERMINATE posted back must leave before the process does.
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  DestroyWindow(server);
  // Exit status 1 means the time ran out before any TERMINATE came.
  StopDdeTransport();
  return g_ended ? 0 : 1;
}
