/*
 * Builds the text of DDE warnings. Windows are shown by title and handle, atoms by name and
 * handle, and global blocks by header words, up to 16 leading characters, handle and size.
 * DescribeMessage splits the long parameter into its low and high words and reads them according
 * to the message: atoms for INITIATE, a data block plus item atom for ADVISE, DATA and POKE, a
 * plain word plus item atom for UNADVISE, REQUEST and ACK, and a command block for EXECUTE. The
 * Warn functions pass the finished text to ReportWarningText.
 */
#include "tools/dde/dde_describe.h"

#include <array>
#include <cstdio>

#include "platform/dde/dde_messages.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/window.h"
#include "runtime/reporting.h"
#include "tools/framework/tool_window.h"

namespace mvn {
namespace {

// At most this many characters of a block are shown.
constexpr std::size_t kShownCharacters = 16;

std::string Hex(unsigned value) {
  char text[16];
  // Only the low 16 bits are printed, as four hex digits; 0x1A2B3C prints "2B3C".
  std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
  return text;
}

std::string MessageName(UINT msg) {
  static constexpr std::array<const char*, 9> kNames = {
      "INITIATE", "TERMINATE", "ADVISE", "UNADVISE", "ACK", "DATA", "REQUEST", "POKE", "EXECUTE"};
  // Indexing from WM_DDE_INITIATE relies on the nine messages being consecutive in the table's
  // order; any other message is shown by number.
  if (msg >= WM_DDE_INITIATE && msg <= WM_DDE_EXECUTE) return kNames[msg - WM_DDE_INITIATE];
  return "[" + std::to_string(msg) + ")";
}

std::string DescribeWindow(HWND hwnd) {
  std::string text;
  if (IsWindow(hwnd)) text = "\"" + WindowTextOf(hwnd) + "\"";
  return text + "<" + Hex(hwnd) + ">";
}

std::string DescribeAtom(ATOM atom) {
  std::string text;
  // Values below kFirstStringAtom get no name, only the hex value.
  if (atom >= kFirstStringAtom) {
    char name[kMaxAtomName + 1] = {};
    GlobalGetAtomName(atom, name, sizeof name);
    text = "\"" + std::string(name) + "\"";
  }
  return text + "<" + Hex(atom) + ">";
}

// A block: its flags and format words (not for commands), up to 16 of its
// characters, its handle and size.
std::string DescribeBlock(HGLOBAL block, bool header) {
  const DWORD size = GlobalSize(block);
  const auto* data = static_cast<const unsigned char*>(GlobalLock(block));
  std::string text;
  DWORD start = 0;
  if (data != nullptr && header && size >= 4) {
    // Header words are stored low byte first: bytes 01 20 give 0x2001.
    text = Hex(data[0] | (data[1] << 8)) + " " + Hex(data[2] | (data[3] << 8));
    start = 4;
  }
  if (data != nullptr) {
    std::string shown;
    DWORD at = start;
    // Copying stops at the end of the block, at a NUL or after 16 characters, whichever comes
    // first.
    for (; at < size && data[at] != 0 && shown.size() < kShownCharacters; ++at) {
      // Control characters below 32 are shown as character 127 so they cannot break the warning
      // line.
      shown += data[at] < 32 ? static_cast<char>(127) : static_cast<char>(data[at]);
    }
    text += "\"" + shown + "\"";
    // ".." marks text cut off at 16 characters while more non-NUL bytes remain.
    if (at < size && data[at] != 0) text += "..";
    GlobalUnlock(block);
  }
  return text + "<" + Hex(block) + ">(" + std::to_string(size) + ")";
}

}  // namespace

std::string DescribeMessage(std::string_view text, HWND target, UINT msg, HWND sender, LPARAM lParam) {
  // The DDE parts travel as two 16-bit halves of lParam.
  const WORD low = LOWORD(static_cast<std::uintptr_t>(lParam));
  const WORD high = HIWORD(static_cast<std::uintptr_t>(lParam));
  std::string line = std::string(text) + ": " + MessageName(msg) + " to " + DescribeWindow(target);
  if (sender != 0) line += " from " + DescribeWindow(sender);
  line += " ";
  switch (msg) {
    case WM_DDE_INITIATE:
      line += "App=" + DescribeAtom(low) + " Top=" + DescribeAtom(high) + " ";
      break;
    case WM_DDE_ADVISE:
    case WM_DDE_DATA:
    case WM_DDE_POKE:
      // For these messages the low word is the data block, which has the flags-and-format header,
      // and the high word is the item atom.
      line += "Top=" + DescribeAtom(high) + " Dat=" + DescribeBlock(low, true) + " ";
      break;
    case WM_DDE_UNADVISE:
    case WM_DDE_REQUEST:
    case WM_DDE_ACK:
      // The low word (an ACK's status, a REQUEST's format) is shown as a plain hex word.
      line += "Top=" + DescribeAtom(high) + " Dat=" + Hex(low) + " ";
      break;
    case WM_DDE_EXECUTE:
      // EXECUTE carries its command block in the high word, and that block has no header words.
      line += "Dat=" + DescribeBlock(high, false) + " ";
      break;
    default:
      break;
  }
  return line;
}

void WarnMessage(std::string_view text, HWND target, UINT msg, HWND sender, LPARAM lParam) {
  ReportWarningText(DescribeMessage(text, target, msg, sender, lParam));
}

void WarnRefusal(std::string_view text, HWND target, UINT msg) {
  ReportWarningText(std::string(text) + " - unable to process: " + MessageName(msg) + " to " + DescribeWindow(target));
}

void WarnMissingAck(const PendingEntry& entry) {
  // A commands entry's reference is its command block; every other entry's reference is an item
  // atom.
  const std::string of = entry.kind == PendingReference::kCommands ? DescribeBlock(entry.reference, false)
                                                                   : DescribeAtom(entry.reference);
  ReportWarningText("Missing ACK for " + MessageName(entry.message) + " of " + of);
}

}  // namespace mvn
