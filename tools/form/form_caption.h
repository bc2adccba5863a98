// Captions and group boxes: the "MvFTx" class. A caption fills its
// background with the item's brush and draws its text transparently with
// its alignment; a group box is a rectangle in the text colour whose top
// edge runs at half the text height, with the text in a gap 9 pixels from
// the left.
#pragma once

#include "platform/win_types.h"

namespace mvn {

inline constexpr const char* kCaptionClass = "MvFTx";

// Window words (byte offsets).
enum CaptionWord : int {
  kCaptionMode = 0,   // 0 caption, 1 group box
  kCaptionAlign = 2,  // 0 left, 1 centred, 2 right
  kCaptionFont = 4,
};
inline constexpr int kCaptionBytes = 6;

LRESULT CaptionProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace mvn
