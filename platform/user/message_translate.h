// The character a key types, for TranslateMessage and its tests.
#pragma once

// The Windows-1252 character a virtual key types on a US layout with the
// given modifiers, or -1 when it types none.
int CharFromVirtualKey(int vk, bool shift, bool ctrl, bool capsLock);
