// Atoms: strings registered in a table and named by 16-bit numbers.
//
// String atoms are 0xC000..0xFFFF and are compared without regard to case;
// each AddAtom counts a reference and each DeleteAtom removes one. A name of
// the form "#123" is an integer atom: its value is the number itself
// (1..0xBFFF), it needs no table entry and deleting it does nothing.
//
// The global table is shared by every part of the process (DDE passes its
// atoms between windows); the local table is a second, independent one.
#pragma once

#include "platform/win_types.h"

constexpr ATOM kFirstStringAtom = 0xC000;
// Atom names are at most 255 bytes, as in the original system.
constexpr int kMaxAtomName = 255;

// The atom for the name, adding it or counting one more reference; 0 for an
// empty or too long name, an invalid "#" number, or a full table.
ATOM GlobalAddAtom(const char* name);
// The atom of the name without adding a reference; 0 when it is not there.
ATOM GlobalFindAtom(const char* name);
// Removes one reference (the entry goes with the last); returns 0 on success
// and the atom when it was not valid.
ATOM GlobalDeleteAtom(ATOM atom);
// Copies the name ("#123" for an integer atom) into the buffer, cut to
// size - 1 bytes and NUL-terminated; returns the bytes copied, 0 for an
// unknown atom.
UINT GlobalGetAtomName(ATOM atom, char* buffer, int size);

ATOM AddAtom(const char* name);
ATOM FindAtom(const char* name);
ATOM DeleteAtom(ATOM atom);
UINT GetAtomName(ATOM atom, char* buffer, int size);

