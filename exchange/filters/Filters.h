// The small file filters: border corner files.
//
// Border corner file ("CNR%d.CNR" in the graphics folder, and what the
// "Border Corner" export writes), little-endian, no padding:
//   version     u32  1
//   kind        u16  the flag word the border tool gives the corner's
//                    preview (1664, 0x680, for a border corner)
//   count N     i32  the elements up to and including the corner marker
//   N elements  26 bytes each: the low 16 bits of the flag word, the end
//               point (two floats), the second point (two floats: the arc
//               centre or a Bezier control point) and the element's last
//               8 bytes (the arc sweep as a double, or the other control
//               point), in that order.
// The corner marker is the first element flagged VT_SHARP_TURN; without
// one the last element becomes it. The elements are stored with the lower
// left corner of their bounds at (0, 0).
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

class CPartEditor;
class VECLIST;

constexpr DWORD kCornerFileVersion = 1;
// The kind word of a border corner.
constexpr WORD kBorderCornerKind = 1664;
// Bytes of one stored element.
constexpr int kCornerElementSize = 26;
// The export flag under which the corner export writes nothing.
constexpr DWORD kCornerExportSkipFlag = 0x800000;

// Writes the elements (left as they are; a moved copy is stored) as a
// corner file of the kind. 1 when written; 0 after message 7660 when the
// file cannot be created or written, and after message 7911 when fewer than
// two elements would be stored (a file the border tool refuses).
int WriteCornerFile(const char* path, VECLIST* elements, WORD kind);

// The export entry of the "Border Corner" row: 0 with kCornerExportSkipFlag
// in the flags; else WriteCornerFile of the gathered vectors as a border
// corner.
int CornerExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                       float bottom, const char* path, const char* name, DWORD flags,
                       DWORD depthMask);
