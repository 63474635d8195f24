// One character of a native font held in memory: its code bytes, metrics,
// spacing table and outline, with the point and path caches that paragraph
// letters share. A font keeps 256 of them, one per folded character code.
//
// Ownership. The record owns its outline; a copy of a record gets its own
// copy of it. The point cache and the path cache are immutable once built
// and shared (by copies of the record and by every letter that draws from
// them), so they live as long as their last holder.
#pragma once

#include <cstddef>
#include <memory>

#include "geometry/frect.h"
#include "geometry/vecarray.h"
#include "geometry/veclist.h"
#include "platform/windows/WinTypes.h"
#include "text/fonts/FontPart.h"
#include "text/fonts/GlyphPath.h"

struct FONTCHARREC {
  FONTCHARREC() = default;
  FONTCHARREC(const FONTCHARREC& other) { *this = other; }
  FONTCHARREC& operator=(const FONTCHARREC& other);

  // A record whose first code byte is 0 holds no character.
  bool IsEmpty() const { return Code == 0; }
  // Back to the empty record: every field zero, no outline, no caches.
  void Clear() { *this = FONTCHARREC(); }

  BYTE Code = 0;
  BYTE Code2 = 0;
  float Width = 0;
  float Height = 0;
  FRECT Bounds;
  // The element count the character's part gives.
  LONG Count = 0;
  BYTE Table[kLargeTableBytes] = {};
  // Null until loaded. Handle records are kept here as the file has them.
  std::unique_ptr<VECLIST> Outline;
  // Until it is read, where the outline's run lies in the font file's bytes
  // the font holds (0 for none), its element count and its run version.
  std::size_t OutlineAt = 0;
  LONG OutlineCount = 0;
  int OutlineVersion = 0;
  // The outline without handle records as an array, and its flattened
  // path; null unless built.
  std::shared_ptr<const VECARRAY> PointCache;
  std::shared_ptr<const GLYPHPATH> PathCache;
};
