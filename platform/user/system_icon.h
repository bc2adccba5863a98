// The system's predefined icons, as shown in message boxes.
#pragma once

#include "platform/win_types.h"

constexpr UINT IDI_APPLICATION = 32512;
constexpr UINT IDI_HAND = 32513;
constexpr UINT IDI_QUESTION = 32514;
constexpr UINT IDI_EXCLAMATION = 32515;
constexpr UINT IDI_ASTERISK = 32516;

// The handle of a predefined 32 x 32 icon (the instance must be 0); 0 for an
// unknown id. The icons are stock objects: DestroyIcon leaves them alone.
HICON LoadIcon(HINSTANCE instance, UINT id);

// The icon a message box of this style shows (its MB_ICON bits); 0 for none.
HICON MessageBoxIcon(UINT style);
