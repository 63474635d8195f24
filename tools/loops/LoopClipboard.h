// SALOOP, the clipboard form of one loop (format "Kestrova 5 Loop"): a
// 60-byte frame around the loop's elements, little-endian, written field by
// field: the writer's block handle (4 bytes, ignored when read), the loop's
// bounds in the source graphic's units (left, top, right, bottom), the
// source graphic's origin (x, y), the element count N (signed 32-bit),
// N elements of 28 bytes, and 28 zero bytes.
//
// The block may come from another program: the reader checks the count
// against the block's length before it reads any element.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

class VECLIST;

constexpr const char* kLoopClipboardFormatName = "Kestrova 5 Loop";

struct SALOOP {
  static constexpr std::size_t kHeaderSize = 32;
  static constexpr std::size_t kTrailerSize = 28;

  FRECT bounds;
  FPOINT origin;
  std::vector<VEC> elements;

  // The block's bytes: 28 x N + 60.
  std::vector<std::uint8_t> ToBytes() const;
  // False (out untouched) for a block shorter than its frame, a negative
  // count, or a count whose elements and trailer do not fit in the block.
  static bool FromBytes(const std::uint8_t* data, std::size_t size, SALOOP& out);
};

// The loop of the list that begins at first: its elements from first up to
// and including the first VT_END element (or the list's end), its bounds
// accumulated element by element, and the origin given.
SALOOP MakeSALOOP(VECLIST& list, VEC* first, const FPOINT& origin);
// The registered number of "Kestrova 5 Loop".
UINT LoopClipboardFormat();
// Puts the loop on the clipboard for the window; false (after a trace
// line) when the clipboard does not open or the block cannot be made.
bool PutLoopOnClipboard(HWND window, const SALOOP& loop);
// Whether the clipboard offers loop data.
bool ClipboardHasLoop(HWND window);
// Reads the loop from the clipboard; false (after a trace line) when the
// clipboard does not open, holds no loop data, or the block is damaged.
bool GetLoopFromClipboard(HWND window, SALOOP& out);
