// Diagnostic texts of vector element flag words. Each returns a buffer of a
// small static ring that stays valid until the ring comes round again; the
// buffers belong to the user-interface thread.
#pragma once

#include "platform/windows/WinTypes.h"

struct VEC;

// "[0x%X] " and the names of the set bits (three rotating buffers).
const char* VECFlagsText(DWORD flags);

// The type and mark names of an element, with "[0x%08X] " first when hex is
// asked; plotNames shows the plotting (VTP_) meanings of the shared bits.
// A null element gives an empty text (nine rotating buffers).
const char* VECTypeText(const VEC* v, bool hex, bool plotNames);

// The names of the set bits of a neon housing kind word (one buffer).
const char* VECHousingText(WORD kind);
