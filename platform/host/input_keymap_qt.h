// Qt keys to virtual-key codes (Qt side; platform .cpp files only).
#pragma once

#include <Qt>

#include "platform/win_types.h"

// The virtual-key code of a Qt key, or 0 when it has none. Keys typed with
// Shift (Qt::Key_Exclam and the like) give the key's unshifted code on a US
// layout; with the keypad modifier digits and operators give the VK_NUMPAD
// and keypad codes.
WORD VirtualKeyFromQt(int key, Qt::KeyboardModifiers modifiers);
// Keys that Windows marks as extended (bit 24 of a key message).
bool IsExtendedKey(WORD vk);
