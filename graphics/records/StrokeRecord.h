// The stroke record: how an outline is drawn (kind, width, colour, end cap
// and join). A graphic holds its current stroke, four further strokes and
// the strokes of its dynamic outlines. The stored form is 73 bytes, written
// field by field: style, width, the 57-byte colour, end cap, join.
#pragma once

#include <cstddef>

#include "bitmaps/Color6.h"
#include "platform/windows/WinTypes.h"

// GDI end-cap and join styles kept in the record.
constexpr LONG STROKE_CAP_ROUND = 0;
constexpr LONG STROKE_CAP_SQUARE = 0x100;
constexpr LONG STROKE_CAP_FLAT = 0x200;
constexpr LONG STROKE_JOIN_ROUND = 0;
constexpr LONG STROKE_JOIN_BEVEL = 0x1000;
constexpr LONG STROKE_JOIN_MITER = 0x2000;

struct STROKE {
  static constexpr std::size_t kStoredSize = 73;

  LONG Style = 0;  // stroke kind ("stroke/@style")
  float Width = 0;
  CColor6 Color;  // no colour: the record is not set
  LONG EndCap = STROKE_CAP_ROUND;
  LONG Join = STROKE_JOIN_ROUND;

  // Every field zero and no colour.
  void Init() { *this = STROKE(); }
  // A stroke record counts as set when its colour is set.
  bool IsSet() const { return Color.IsSet(); }
};

// One entry of a graphic's stroke list: a copy of the record and which
// stroke it is (0 the main stroke, 1 to 4 the extra strokes).
struct STROKELISTENTRY {
  STROKE stroke;
  int index = 0;
};

void CopyStrokeRecord(STROKE& target, const STROKE& source);
// Copies only when the source is set.
void CopyStrokeIfSet(STROKE& target, const STROKE& source);
// Equal field by field, the colour's texts compared over their whole
// buffers, as two stored records compare byte for byte.
bool StrokeRecordsEqual(const STROKE& a, const STROKE& b);
