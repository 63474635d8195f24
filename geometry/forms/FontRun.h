// The element runs of the program's stroke and outline fonts and of the
// font spacing tables: one record per element, in list order, with no
// count or terminator of their own (the font file gives the count).
//
// Fixed run (font file versions below 10), 17 bytes per element:
//   0  1  the low 8 flag bits; 0x60 both set marks a Bezier, otherwise both
//         are cleared
//   1  2  end x x 1000, signed 16-bit, truncated
//   3  2  end y x 1000, signed 16-bit, truncated
//   5  4  float: centre x x 1000 (a Bezier's second control point x)
//   9  4  float: centre y x 1000 (a Bezier's second control point y)
//  13  4  float: the sweep in radians, or the 8-byte field of a start or a
//         line as a float; a Bezier's first control point x x 1000 as a
//         signed 32-bit integer
// Coordinates are limited to +-32.767, and a Bezier's first control point
// y has no field: the reader puts it level with the curve's start (the end
// of the element before it), so that the curve stays near its own points.
//
// Variable run (version 10 and above): a flag byte, then by its kind
//   start or line (0x1, 0x2)  end x, end y                         8 bytes
//   arc (0x4)                 end x, end y, centre x, centre y, then a
//                             signed byte: +1 non-negative sweep, -1
//                             negative                             17 bytes
//   Bezier (0x60 both set)    control point 1 x, y, control point 2 x, y,
//                             end x, y                             24 bytes
//   anything else             nothing
// all floats. The flag byte is the low 8 flag bits with bit 0x8 standing for
// 0x8000000 and bits 0x60 for VT_BEZIER; the low bits 0x8 (VT_ARCEND), 0x20
// and 0x40 (VT_CCW, VT_CW) and every bit above 0x80 but 0x400 and 0x8000000
// do not survive. An arc's sweep is not stored: the reader recomputes it
// from the previous element's end (the arc's own end for the first element),
// the centre and the arc's end, turning the stored way.
//
// Every element is read zero-filled before its record is applied. Readers
// check the count and every record against the bytes left and throw
// CFileFormatError, appending nothing, when the run is cut short.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/vec.h"
#include "platform/windows/WinTypes.h"

// The first font file version whose runs are variable.
constexpr int kFontRunVariableVersion = 10;
constexpr std::size_t kFixedFontRecordSize = 17;

// Appends the element's record in the run encoding of the version. Throws
// CFileFormatError when a fixed record cannot hold the element's
// coordinates (beyond +-32.767, or not a number).
void AppendFontRunRecord(const VEC& v, int version, std::vector<BYTE>& out);

// Where a run's bytes come from: a file or a memory buffer.
class CFontRunSource {
 public:
  virtual ~CFontRunSource() = default;
  virtual std::size_t Left() const = 0;
  // Throws CFileFormatError with the text and the source's own place.
  [[noreturn]] virtual void Fail(const std::string& what) = 0;
  // The next n bytes; only asked for when they are there.
  virtual const BYTE* Next(std::size_t n) = 0;
};

// Decodes count elements of the version's encoding; fails through the
// source when a record is cut short, or before reading anything when the
// count cannot fit what is left (negative, more than one byte each
// for a variable run, more than 17 bytes each for a fixed one).
std::vector<VEC> ReadFontRunElements(CFontRunSource& source, long count, int version);
