// The quick copies of a graphic: repeated copies drawn at a fixed spacing
// without being graphics of their own.
#pragma once

#include <vector>

#include "geometry/fpoint.h"
#include "geometry/frect.h"
#include "platform/windows/WinTypes.h"

// Flag bit of the record: the quick copies are shown.
constexpr DWORD QC_ACTIVE = 0x1;
// The step between copies includes the graphic's own size.
constexpr DWORD QC_STEP_WITH_SIZE = 0x2;
// Set while the copies are being drawn.
constexpr DWORD QC_DRAWING_COPIES = 0x4;
// Copies after the first wholly visible one may be copied as pixels.
constexpr DWORD QC_FAST = 0x8;

struct QUICKCOPIES {
  QUICKCOPIES() { Init(); }

  // No copies: flag word and count 0, spacing and point (0, 0), bounds
  // empty.
  void Init();
  bool IsActive() const { return (Flags & QC_ACTIVE) != 0; }
  // When the copies are active and their bounds have an area, unites those
  // bounds into the output (smallest left and bottom, largest right and
  // top). The output is widened, never overwritten.
  void GetBounds(FRECT& out) const;
  void Activate() { Flags |= QC_ACTIVE; }
  void Deactivate() { Flags &= ~QC_ACTIVE; }
  void SetFlag(DWORD bits, bool on) { Flags = on ? (Flags | bits) : (Flags & ~bits); }
  // The steps between the copies' origins for a graphic of these bounds:
  // the spacing, plus the graphic's width (height) when the spacing is the
  // gap between copies.
  float StepX(const FRECT& bounds) const;
  float StepY(const FRECT& bounds) const;
  // The offsets of the copies from the graphic, cell by cell: columns
  // outer, rows inner, each at least one, the graphic's own cell (0, 0)
  // left out, and no more than Count - 1 copies.
  std::vector<FPOINT> CopyOffsets(const FRECT& bounds) const;
  // The graphic's scaling scales the spacing with its own factors.
  void ScaleSpacing(float sx, float sy);

  DWORD Flags;
  LONG Count;  // items including the graphic itself
  float SpacingX;
  float SpacingY;
  FPOINT Point;  // x columns, y rows (whole numbers)
  FRECT Bounds;  // covers all copies
  // A value binary layouts of version 7 store with the copies and give
  // back unchanged.
  DWORD Stored = 0;
};
