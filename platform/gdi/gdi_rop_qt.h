// Raster operations on Qt composition modes (platform .cpp files only).
//
// A ternary raster operation f(P, S, D) of pattern, source and destination
// is drawn as g(X, D): X = h(P, S) is computed per pixel here, and g is one
// of Qt's raster composition modes, which combine X with the destination.
// Every operation in which, for each pattern and source bit, the result is
// one of 0, 1, D or NOT D in at most two combinations that Qt can express
// splits this way; that covers all the named operations and ROP2 codes.
#pragma once

#include <QPainter>
#include <cstdint>

#include "platform/gdi/gdi_types.h"

struct RopPlan {
  bool ok = false;          // false: the operation does not split (nothing drawn)
  bool nop = false;         // the destination stays as it is
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  std::uint8_t h = 0;       // truth table of X: bit (P << 1 | S)
};

// rop: the whole 32-bit code (SRCCOPY ...) or, for PlanRop2, R2_BLACK..R2_WHITE.
RopPlan PlanRop3(DWORD rop);
RopPlan PlanRop2(int rop2);

// Whether a ternary operation reads the pattern or the source.
bool RopUsesPattern(DWORD rop);
bool RopUsesSource(DWORD rop);

// X for one pixel (colour channels only; the result is opaque).
QRgb RopX(const RopPlan& plan, QRgb pattern, QRgb source);
