// The pieces of drawing graphics into metafiles that every rendering
// shares: the mapping of a metafile's device rectangle, the frame of an
// enhanced metafile in hundredths of a millimetre (optionally fitted so
// that the larger side measures 7 inches), the world of a graphic drawn
// into an old-style metafile (grown by a margin), and the group comments
// that bracket a group's members in an EMF ("GDIC", begin 2 with the
// group's device rectangle, end 3), which the EMF reader turns back into
// groups.
#pragma once

#include "geometry/frect.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CRealWnd;

// The comments' identifier and types.
constexpr DWORD kGdiCommentIdentifier = 0x43494447;  // "GDIC"
constexpr DWORD kGdiCommentBeginGroup = 2;
constexpr DWORD kGdiCommentEndGroup = 3;

// The frame of an EMF of the device rectangle drawn at unitsPerUnit device
// units per layout unit of the world: 2540 per device unit (hundredths of
// a millimetre per inch) without the frame flag or at 0 units; with the
// frame flag 2540 / unitsPerUnit, times 7 over the world's larger side with
// the fit flag.
RECT MetafileFrame(const RECT& device, const FRECT& world, int unitsPerUnit, bool fit,
                   bool frame);
// The begin-group comment (28 bytes: identifier, type 2, the rectangle,
// description length 0) and the end-group comment (8 bytes) written into a
// recording DC; FALSE for another DC.
BOOL WriteGdiBeginGroup(HDC dc, const RECT& rect);
BOOL WriteGdiEndGroup(HDC dc);
