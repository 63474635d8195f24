// Movable memory blocks by handle, as the clipboard hands data around: a
// block is allocated with its size, locked for its bytes, unlocked and
// freed. The clipboard owns the blocks given to it. Safe from any thread
// for distinct blocks.
#pragma once

#include <cstddef>

#include "platform/windows/WinTypes.h"

struct GlobalMemoryRecord;
using HGLOBAL = GlobalMemoryRecord*;

constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of size bytes (zeroed: every block is); null when the memory is
// not to be had.
HGLOBAL GlobalAlloc(UINT flags, std::size_t size);
// The block's bytes; null for a null handle. Locks nest.
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
std::size_t GlobalSize(HGLOBAL block);
// Frees the block; answers null on success, as the system call does.
HGLOBAL GlobalFree(HGLOBAL block);
