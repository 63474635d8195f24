// The object header of a graphic or group copied through an archive (the
// clipboard and memory formats), in both directions by the archive's mode.
// Every value is stored little-endian at its own width; the name is a fixed
// NUL-padded field.
//
// Oldest form: name (100 bytes), x, y, w, h, initrect (l t r b), scale,
// xscale, rotation, hslant (f32 each), palette index (byte), type (16 bits).
// Version 5: name (300 bytes), the twelve floats, palette index, type (32
// bits), type2 (32 bits), vslant. Versions 6 and 7: name (300 bytes), the
// twelve floats, type, type2, vslant, owner id (16 bits).
//
// The callers of the version 5 to 7 forms write their version byte in front;
// the oldest form has none. A read past the end of the archive throws
// CArchiveException; storing an owner id above 65535, which the 16-bit field
// cannot hold, throws CFileFormatError.
#pragma once

#include "platform/windows/WinTypes.h"

class CArchive;
class CBaseGraphic;

void SerializeHeaderOld(CBaseGraphic& header, CArchive& ar);
void SerializeHeader5(CBaseGraphic& header, CArchive& ar);
void SerializeHeader6(CBaseGraphic& header, CArchive& ar);
// The same layout as version 6.
void SerializeHeader7(CBaseGraphic& header, CArchive& ar);

// Reads the rest of an oldest-form header whose first byte the caller has
// already taken: that byte is the first character of the name, 99 more name
// bytes follow, then the rest of the form.
void LoadHeaderArchive(CBaseGraphic& header, CArchive& ar, BYTE firstByte);
