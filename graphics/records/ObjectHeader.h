// The object header with which every graphic and group of a binary layout
// file begins: the count of the record's body elements, the name, the
// placement, the palette index, the two type words and, from version 6, the
// owner id.
//
// Version 4 (156 bytes): count (i32), a 151-byte block (name 100 bytes, x,
// y, w, h, initrect l t r b, scale, xscale, rotation, hslant as f32, palette
// index byte, low 16 bits of the type word) and the marker 0xBB.
// Versions 5 to 7: marker 0xBB, count (i32), name length L (i32), L name
// bytes (the name and its NUL), the twelve placement floats, vslant (f32),
// the palette index byte (version 5 only), type (u32), type2 (u32) and, in
// versions 6 and 7, the owner id as 16 bits.
//
// The readers read exactly the header at the file's current position into
// the graphic and return the count, which the caller passes on to the
// reader of the body (and which that reader checks against what it reads).
// A header whose marker is wrong, or whose name length does not fit the
// 300-byte name field or what is left of the file, is a corrupt object:
// with ask 0 the result is -1 at once; otherwise the user is asked (7013)
// whether to go on: Yes gives 0, No gives -1. A file that ends inside a
// header throws CFileFormatError.
#pragma once

#include "platform/windows/WinTypes.h"

class CBaseGraphic;
class DBFILE;

// The marker byte of object headers.
constexpr BYTE kObjectHeaderMarker = 0xBB;

// By the graphic's file version: 5, 6 and 7 their readers, any other value
// the version-4 record.
LONG LoadHeader(CBaseGraphic& header, DBFILE& file, int ask);
LONG LoadHeader5(CBaseGraphic& header, DBFILE& file, int ask);
LONG LoadHeader6(CBaseGraphic& header, DBFILE& file, int ask);
LONG LoadHeader7(CBaseGraphic& header, DBFILE& file, int ask);

// Whether a plausible version-4 or version-6 header begins at the current
// position: marker 0xBB, a name shorter than 100 characters of bytes up to
// 128, scale and xscale above 0 and 0 < count < 100000. They overwrite the
// header fields they read, never throw, and always leave the file where it
// was.
bool ProbeHeader4(CBaseGraphic& header, DBFILE& file);
bool ProbeHeader6(CBaseGraphic& header, DBFILE& file);

// The writers of the same records at the current position: true when every
// field was written. The version-4 record keeps 99 characters of the name
// and the low 16 bits of the type word. WriteHeader6 serves versions 6 and
// 7; an owner id above 65535 does not fit its 16 bits and throws
// CFileFormatError instead of attaching the graphic to another group.
bool WriteHeader4(const CBaseGraphic& header, DBFILE& file, LONG count);
// Version-6 and version-7 records keep group ids (a graphic's owner id, a
// group's own id) in 16 bits: an id above 65535 throws CFileFormatError
// naming the file, the object and the id, so that nothing is saved under
// another group's id. `role` tells what the id is ("belongs to group").
void CheckSixteenBitGroupId(const DBFILE& file, const CBaseGraphic& object, DWORD id,
                            const char* role);
bool WriteHeader5(const CBaseGraphic& header, DBFILE& file, LONG count);
bool WriteHeader6(const CBaseGraphic& header, DBFILE& file, LONG count);
