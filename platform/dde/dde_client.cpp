/*
 * Runs one DDE client conversation on a hidden window of its own. The constructor makes the window
 * and enters it in a process-wide map, and through that map ClientProc hands each DDE message to
 * Receive. Initiate must come first: it broadcasts, and it picks the partner from the
 * acknowledgements that arrive during the broadcast. Execute, Poke, Request and Advise each post
 * one message and then poll through Wait, which dispatches pending window messages so that Receive
 * fills inbox_, and which takes the first queued answer whose high word names the request.
 * NextUpdate drains advise-loop DATA the same way, and Terminate or the destructor ends the
 * conversation.
 */
#include "platform/dde/dde_client.h"

#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "platform/dde/dde_messages.h"
#include "platform/dde/dde_transport.h"
#include "platform/kernel/atom.h"
#include "platform/kernel/global_memory.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

constexpr const char* kClientClass = "MvDdeClient";
// Pause between passes of every waiting loop, so a wait ends about one pause after its deadline at
// most.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// Maps each client window to its conversation. It is a function-local static, so it exists before
// the first conversation is built; the constructor adds entries and the destructor removes them.
std::map<HWND, DdeClientConversation*>& Conversations() {
  static std::map<HWND, DdeClientConversation*> conversations;
  return conversations;
}

// Routes the DDE range, WM_DDE_INITIATE (0x03E0) to WM_DDE_EXECUTE (0x03E8), to the window's
// conversation and answers 0 whether or not one was found; every other message gets default
// handling.
LRESULT ClientProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg >= WM_DDE_INITIATE && msg <= WM_DDE_EXECUTE) {
    auto found = Conversations().find(hwnd);
    if (found != Conversations().end()) found->second->Receive(msg, static_cast<HWND>(wParam), lParam);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

ATOM AddName(std::string_view name) {
  // An empty name gives atom 0, which DeleteName then ignores.
  return name.empty() ? 0 : GlobalAddAtom(std::string(name).c_str());
}

void DeleteName(ATOM atom) {
  if (atom != 0) GlobalDeleteAtom(atom);
}

// Splits through an unsigned integer so the sign of LPARAM never matters; for MAKELPARAM(0x8000,
// a), Low gives 0x8000 and High gives a.
WORD High(LPARAM lParam) { return HIWORD(static_cast<std::uintptr_t>(lParam)); }
WORD Low(LPARAM lParam) { return LOWORD(static_cast<std::uintptr_t>(lParam)); }

// A block of the flags and format words followed by the text and its NUL.
HGLOBAL TextBlock(WORD flags, std::string_view text) {
  // For text "abc" the block is 4 + 3 + 1 = 8 bytes: the flags in bytes 0 and 1 (low byte first),
  // the text format in byte 2, byte 3 left zero, the text in bytes 4 to 6, and byte 7 zeroed by
  // GMEM_ZEROINIT as its NUL.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT,
                              static_cast<DWORD>(kDdeBlockHeaderBytes + text.size() + 1));
  auto* data = static_cast<std::uint8_t*>(GlobalLock(block));
  if (data == nullptr) {
    if (block != 0) GlobalFree(block);
    return 0;
  }
  data[0] = static_cast<std::uint8_t>(flags);
  data[1] = static_cast<std::uint8_t>(flags >> 8);
  data[2] = static_cast<std::uint8_t>(kDdeFormatText);
  std::memcpy(data + kDdeBlockHeaderBytes, text.data(), text.size());
  GlobalUnlock(block);
  return block;
}

// The flags word and the text of a data block (up to its NUL, within it).
std::pair<WORD, std::string> ReadDataBlock(HGLOBAL block) {
  const DWORD size = GlobalSize(block);
  const auto* data = static_cast<const char*>(GlobalLock(block));
  if (data == nullptr || size < kDdeBlockHeaderBytes) {
    if (data != nullptr) GlobalUnlock(block);
    return {0, {}};
  }
  // Flags are stored low byte first: the bytes 0x00, 0xA0 give 0xA000, that is acknowledgement
  // requested plus release.
  const WORD flags = static_cast<WORD>(static_cast<std::uint8_t>(data[0]) | (static_cast<std::uint8_t>(data[1]) << 8));
  const char* text = data + kDdeBlockHeaderBytes;
  // strnlen stops at the block's end, so text without a NUL is cut at the block's size instead of
  // being read past it.
  std::string result(text, strnlen(text, size - kDdeBlockHeaderBytes));
  GlobalUnlock(block);
  return {flags, result};
}

// An item atom added twice: one reference goes with the message (its
// receiver deletes it), the other is kept to recognise the answer.
struct ItemAtoms {
  explicit ItemAtoms(std::string_view item) : kept(AddName(item)), sent(AddName(item)) {}
  // Only the kept reference is deleted here; the sent one belongs to the receiver once posted, or
  // Post has already deleted it.
  ~ItemAtoms() { DeleteName(kept); }
  bool Post(HWND to, UINT msg, HWND from, WORD low) const {
    // The low word is whatever the message carries there: a block handle for POKE and ADVISE, or
    // the clipboard format for REQUEST.
    if (PostDdeMessage(to, msg, from, MAKELPARAM(low, sent))) return true;
    DeleteName(sent);
    return false;
  }
  ATOM kept;
  ATOM sent;
};

std::string AtomText(ATOM atom) {
  // The zeroed buffer makes atom 0 give the empty string.
  char name[kMaxAtomName + 1] = {};
  if (atom != 0) GlobalGetAtomName(atom, name, sizeof name);
  return name;
}

}  // namespace

// Registers the window class once per process, then makes the conversation's hidden window; when
// that fails, window_ stays 0 and Initiate returns false.
DdeClientConversation::DdeClientConversation() {
  WNDCLASS known;
  if (!GetClassInfo(0, kClientClass, &known)) {
    WNDCLASS wc;
    wc.lpfnWndProc = &ClientProc;
    wc.lpszClassName = kClientClass;
    RegisterClass(&wc);
  }
  window_ = CreateWindow(kClientClass, "", 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
  if (window_ != 0) Conversations()[window_] = this;
}

DdeClientConversation::~DdeClientConversation() {
  if (Connected()) Terminate(1000);
  // Out of the map before the window is destroyed, so no message for the window reaches this
  // object once it is gone.
  Conversations().erase(window_);
  for (const Incoming& left : inbox_) {
    // Blocks that nobody read are this side's to free.
    if (left.msg == WM_DDE_DATA) GlobalFree(Low(left.lParam));
    if (left.msg != WM_DDE_TERMINATE) DeleteName(High(left.lParam));
  }
  if (window_ != 0) DestroyWindow(window_);
}

bool DdeClientConversation::Initiate(std::string_view application, std::string_view topic) {
  if (window_ == 0 || Connected()) return false;
  // The atoms are needed only while Receive compares answers with them under initiating_, and the
  // answers come inside BroadcastDdeInitiate, so both are deleted as soon as it returns.
  application_ = AddName(application);
  topic_ = AddName(topic);
  initiating_ = true;
  BroadcastDdeInitiate(window_, application_, topic_);
  initiating_ = false;
  DeleteName(application_);
  DeleteName(topic_);
  return Connected();
}

void DdeClientConversation::Receive(UINT msg, HWND from, LPARAM lParam) {
  if (initiating_ && msg == WM_DDE_ACK) {
    // The first server that names both atoms asked for is the partner; any
    // other is told to end the conversation it started.
    if (partner_ == 0 && Low(lParam) == application_ && High(lParam) == topic_) {
      partner_ = from;
    } else {
      PostDdeMessage(from, WM_DDE_TERMINATE, window_, 0);
    }
    // The answer's atoms are the client's to delete.
    DeleteName(Low(lParam));
    DeleteName(High(lParam));
    return;
  }
  // Outside initiation only the partner's messages count; anything that comes before a partner
  // exists, or from another window, is ignored.
  if (from != partner_ || partner_ == 0) return;
  // The server's TERMINATE is recorded, not queued, so Connected turns false and every wait stops
  // early.
  if (msg == WM_DDE_TERMINATE) {
    terminated_by_server_ = true;
    return;
  }
  inbox_.push_back({msg, lParam});
}

// Polls until an answer arrives, the server terminates or timeout_ms has passed; a timeout of 0
// still makes one pass of dispatching and scanning.
std::optional<DdeClientConversation::Incoming> DdeClientConversation::Wait(int timeout_ms, UINT msg, WORD high) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    MSG pending;
    while (PeekMessage(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessage(&pending);
    for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
      // An ACK with the same high word also answers, which is how a negative ACK ends a REQUEST
      // wait; the oldest match is taken and other entries stay queued.
      const bool answers = (it->msg == msg || it->msg == WM_DDE_ACK) && High(it->lParam) == high;
      if (answers) {
        Incoming found = *it;
        inbox_.erase(it);
        return found;
      }
    }
    if (terminated_by_server_ || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

DdeAck DdeClientConversation::WaitAck(int timeout_ms, WORD high) {
  std::optional<Incoming> answer = Wait(timeout_ms, WM_DDE_ACK, high);
  if (!answer) return DdeAck::kTimeout;
  // Bit 0x8000 of the low word marks a positive answer: 0x8000 gives kPositive and 0 gives
  // kNegative.
  return (Low(answer->lParam) & kDdeAckPositive) ? DdeAck::kPositive : DdeAck::kNegative;
}

DdeAck DdeClientConversation::Execute(std::string_view commands, int timeout_ms) {
  if (!Connected()) return DdeAck::kFailed;
  // A commands block has no header; its size is the text plus one, and GMEM_ZEROINIT supplies the
  // NUL.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, static_cast<DWORD>(commands.size() + 1));
  char* data = static_cast<char*>(GlobalLock(block));
  if (data == nullptr) return DdeAck::kFailed;
  std::memcpy(data, commands.data(), commands.size());
  GlobalUnlock(block);
  // The block handle travels in the high word, and the server's ACK names it there, which is what
  // WaitAck matches.
  if (!PostDdeMessage(partner_, WM_DDE_EXECUTE, window_, MAKELPARAM(0, block))) {
    GlobalFree(block);
    return DdeAck::kFailed;
  }
  const DdeAck ack = WaitAck(timeout_ms, block);
  // The sender frees its commands once they are acknowledged; after a
  // timeout a late answer can no longer name them.
  GlobalFree(block);
  return ack;
}

DdeAck DdeClientConversation::Poke(std::string_view item, std::string_view text, int timeout_ms) {
  if (!Connected()) return DdeAck::kFailed;
  // The release flag gives the block to the server when it accepts the poke.
  HGLOBAL block = TextBlock(kDdeRelease, text);
  const ItemAtoms atoms(item);
  if (block == 0 || !atoms.Post(partner_, WM_DDE_POKE, window_, block)) {
    if (block != 0) GlobalFree(block);
    return DdeAck::kFailed;
  }
  // Adding the name again yields the same atom, so the kept reference matches the item atom of the
  // answer.
  const ATOM atom = atoms.kept;
  const DdeAck ack = WaitAck(timeout_ms, atom);
  // Refused, the block is still the sender's.
  if (ack == DdeAck::kNegative) GlobalFree(block);
  return ack;
}

std::optional<std::string> DdeClientConversation::Request(std::string_view item, int timeout_ms) {
  if (!Connected()) return std::nullopt;
  const ItemAtoms atoms(item);
  // For REQUEST the low word is the clipboard format asked for, here text.
  if (!atoms.Post(partner_, WM_DDE_REQUEST, window_, kDdeFormatText)) return std::nullopt;
  const ATOM atom = atoms.kept;
  // DATA for the item ends the wait, and so does an ACK for it, which leaves text empty.
  std::optional<Incoming> answer = Wait(timeout_ms, WM_DDE_DATA, atom);
  std::optional<std::string> text;
  if (answer && answer->msg == WM_DDE_DATA) {
    const HGLOBAL block = Low(answer->lParam);
    auto [flags, data] = ReadDataBlock(block);
    text = std::move(data);
    if (flags & kDdeAckRequested) {
      // The acknowledgement carries a new reference of the item atom, since the answer's own is
      // deleted below.
      PostDdeMessage(partner_, WM_DDE_ACK, window_, MAKELPARAM(kDdeAckPositive, AddName(item)));
    }
    // With the release flag the block is this side's to free; without it the server keeps it.
    if (flags & kDdeRelease) GlobalFree(block);
  }
  // Either answer, DATA or ACK, brings an item atom reference that this side must delete.
  if (answer) DeleteName(High(answer->lParam));
  return text;
}

DdeAck DdeClientConversation::Advise(std::string_view item, int timeout_ms) {
  if (!Connected()) return DdeAck::kFailed;
  // An options block of header only, 4 bytes plus the NUL, with the acknowledgement-requested flag
  // set.
  HGLOBAL options = TextBlock(kDdeAckRequested, {});
  const ItemAtoms atoms(item);
  if (options == 0 || !atoms.Post(partner_, WM_DDE_ADVISE, window_, options)) {
    if (options != 0) GlobalFree(options);
    return DdeAck::kFailed;
  }
  const DdeAck ack = WaitAck(timeout_ms, atoms.kept);
  // A refused advise leaves the options block with this side.
  if (ack == DdeAck::kNegative) GlobalFree(options);
  return ack;
}

// Takes the oldest queued DATA of any item; acknowledgements stay queued for Wait.
std::optional<DdeUpdate> DdeClientConversation::NextUpdate(int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    MSG pending;
    while (PeekMessage(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessage(&pending);
    for (auto it = inbox_.begin(); it != inbox_.end(); ++it) {
      if (it->msg != WM_DDE_DATA) continue;
      // Block and atom are read before erase, which invalidates the iterator.
      const HGLOBAL block = Low(it->lParam);
      const ATOM atom = High(it->lParam);
      inbox_.erase(it);
      auto [flags, text] = ReadDataBlock(block);
      DdeUpdate update{AtomText(atom), std::move(text)};
      if (flags & kDdeAckRequested) {
        // The item atom goes back with the acknowledgement.
        PostDdeMessage(partner_, WM_DDE_ACK, window_, MAKELPARAM(kDdeAckPositive, atom));
      } else {
        DeleteName(atom);
      }
      if (flags & kDdeRelease) GlobalFree(block);
      return update;
    }
    if (terminated_by_server_ || std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Dispatches messages until the server's TERMINATE is received, the deadline passes or the partner
// window is gone; clearing partner_ afterwards makes Connected false in every case, a timeout
// included.
void DdeClientConversation::Terminate(int timeout_ms) {
  if (!Connected()) return;
  PostDdeMessage(partner_, WM_DDE_TERMINATE, window_, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!terminated_by_server_ && std::chrono::steady_clock::now() < deadline && IsWindow(partner_)) {
    MSG pending;
    while (PeekMessage(&pending, 0, 0, 0, PM_REMOVE)) DispatchMessage(&pending);
    std::this_thread::sleep_for(kPollInterval);
  }
  partner_ = 0;
}
