// Call frames: one per running program, macro, procedure or function.
//
// The frame keeps what the executor needs to read its source: the locked
// text, the read position and its own scanner record. Keeping the scanner
// in the frame lets a function called from the middle of an expression run
// without disturbing the caller's scan, which simply continues after the
// call returns.
#pragma once

#include <cstdint>
#include <string>

#include "core/scanner.h"
#include "core/scanner_line.h"
#include "core/structured_stack.h"
#include "core/value.h"

namespace mvn {

inline constexpr int kMaxFrames = 64;

struct CallFrame {
  int source = 0;
  std::uint8_t kind = 0;   // kBlockFunc, kBlockProc, kBlockProgram, kBlockMacro
  std::uint8_t flags = 0;  // the source's flags (kSourceProtected, kSourceTokenized)
  SourceCursor cursor;     // the locked text, read position and current line
  int argument_base = -1;  // evaluation stack position of the argument-list marker
  Value* procedure = nullptr;
  std::uint8_t parameters = 0;  // arguments passed
  std::uint8_t modifiers = 0;
  // FUNC and PROC: the counts the definition declares, as they were when the
  // call began (a redefinition during the call does not change them).
  std::uint8_t declared_parameters = 0;
  std::uint8_t declared_modifiers = 0;
  ScannerState scanner;
};

// Pushes a frame for a call that EnterCall then enters; false after
// reporting 1039 (64 frames in use), 1040 (no room for the call's block
// entry) or 1051 (the frames and the depth disagree).
bool PushFrame(int source, std::uint16_t position, std::uint8_t kind);
// Removes the frame pushed last that was not entered.
void DropPushedFrame();
// The frame pushed last (entered or not).
CallFrame& PushedFrame();

// The call depth: 0 for the outermost frame, -1 when no program runs.
int CallDepth();
void SetCallDepth(int depth);
int FrameCount();
CallFrame& CurrentFrame();
CallFrame& FrameAt(int depth);
// Pops the innermost frame (after it has been left).
void PopFrame();

// 1 plus the number of line ends before the start of the frame's current line.
int FrameLineNumber(const CallFrame& frame);
// "line %d in \"name\"" for the frame.
std::string LocationText(const CallFrame& frame);

}  // namespace mvn
