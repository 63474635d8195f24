// The dimension data of a graphic that is a dimension (`PF2_DIMENSION`):
// the measured points, the measure and its label (XML element "dimension").
#pragma once

#include "geometry/fpoint.h"
#include "graphics/base/LINKID.h"
#include "platform/windows/WinTypes.h"

class CBinFile;

struct DIMENSION {
  DWORD Flags = 0;
  // Per handle: the DIM_ALIGN_ bits (mask 0x1F0000) that tie it to its
  // source graphic's edges.
  DWORD Snap[3] = {0, 0, 0};
  FPOINT Handles[3];
  double Angle = 0;
  double Length = 0;
  FPOINT LabelPos;
  LINKID Sources[2];
  char Label[50] = {};
  // Computed, never stored: the ends of the dimension line on the
  // extension lines, and where the graphic's last element ended when the
  // vectors were last rebuilt (x 10,000,000: not yet).
  FPOINT LineStart;
  FPOINT LineEnd;
  FPOINT Reference{1e7f, 0};
};

// The 130-byte record of the dimension data in binary layouts of versions
// 5 to 7: flags and the three snap flag words (u32 each, kept as read), the three handles
// (x, y as f32), angle and length (f64), the label position (f32), the two
// source ids (low, high as u32) and the label (text[50]). The writer
// answers whether every field was written. The reader throws
// CFileFormatError when the file ends inside the record; without
// `withSources` (records older than the source ids) it reads 16 bytes
// fewer and leaves the source ids as they are.
bool WriteDimensionRecord(CBinFile& file, const DIMENSION& d);
void ReadDimensionRecord(CBinFile& file, DIMENSION& d, bool withSources);
