// How a paragraph text is mapped onto a circle or a path: its option word,
// the number of path elements in use and up to ten path elements. Stored
// with the paragraph in binary layouts.
#pragma once

#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class CBinFile;
class VECLIST;
struct ARC;

struct TEXTMAP {
  static constexpr int kElements = 10;
  // The stored size: the two words and the ten 28-byte elements.
  static constexpr std::size_t kStoredSize = 8 + kElements * VEC::kStoredSize;

  // Option bits: the record is a circle through the end points of its
  // first three elements (else a path of start, line, arc and Bezier
  // elements, an arc element giving the arc's middle and the next element
  // its end); mapped letters are also slanted by their angle.
  static constexpr DWORD kCircle = 0x1;
  static constexpr DWORD kSlantLetters = 0x4;

  DWORD Options = 0;
  LONG Count = 0;
  VEC Elements[kElements];

  bool SlantsLetters() const { return (Options & kSlantLetters) != 0; }
  // For a circle record: the arc through the first three end points, each
  // mapped from the graphic's units to the layout, running the negative way
  // round; false for a path record.
  bool GetCircle(const CBaseGraphic& graphic, ARC& arc) const;
  // The path in layout units as lines alone: arcs flattened at one degree
  // a step, Beziers into 64 points. The caller owns it.
  VECLIST* BuildPath(const CBaseGraphic& graphic) const;
  // A path record of a flat arch over the width w: a start at (0, 0) and
  // one Bezier to (w, 0) with the control points (0.33 w, 0.1 w) and
  // (0.66 w, 0.1 w); the other elements cleared.
  void SetFromWidth(float w);

  // The options, the count and all ten elements in their stored form, each
  // field written by itself. Write answers true when a write fell short;
  // Read throws CFileFormatError when the record runs past the end.
  bool Write(CBinFile& out) const;
  void Read(CBinFile& in);
};
