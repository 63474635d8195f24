// Metafiles as files and as records: enhanced metafiles (EMF) read from and
// written to files, their bytes, their records enumerated in order with the
// object table, group comments written into a recording; and old-style
// Windows metafiles (WMF) read from files (with or without the 22-byte
// placeable header) and enumerated record by record. The recording context
// and the player of EMF records are EnhMetafile.h. Everything here is our
// own reader and writer of the public file formats: records little-endian,
// fixed-width fields read one by one, every size checked against the bytes
// it claims. User-interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/EnhMetafile.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// ---- Enhanced metafiles ---------------------------------------------------

// Further EMF record types the readers of this layer name.
constexpr std::uint32_t EMR_POLYBEZIER = 2;
constexpr std::uint32_t EMR_POLYGON = 3;
constexpr std::uint32_t EMR_POLYLINE = 4;
constexpr std::uint32_t EMR_POLYPOLYGON = 8;
constexpr std::uint32_t EMR_SETWINDOWEXTEX = 9;
constexpr std::uint32_t EMR_SETWINDOWORGEX = 10;
constexpr std::uint32_t EMR_SETVIEWPORTEXTEX = 11;
constexpr std::uint32_t EMR_SETVIEWPORTORGEX = 12;
constexpr std::uint32_t EMR_SETMAPMODE = 17;
constexpr std::uint32_t EMR_SETWORLDTRANSFORM = 35;
constexpr std::uint32_t EMR_MODIFYWORLDTRANSFORM = 36;
constexpr std::uint32_t EMR_GDICOMMENT = 70;
constexpr std::uint32_t EMR_EXTSELECTCLIPRGN = 75;
constexpr std::uint32_t EMR_BITBLT = 76;
constexpr std::uint32_t EMR_STRETCHBLT = 77;
constexpr std::uint32_t EMR_STRETCHDIBITS = 81;
constexpr std::uint32_t EMR_POLYBEZIER16 = 85;
constexpr std::uint32_t EMR_POLYGON16 = 86;
constexpr std::uint32_t EMR_POLYLINE16 = 87;
constexpr std::uint32_t EMR_POLYPOLYGON16 = 91;
constexpr std::uint32_t EMR_EXTCREATEPEN = 95;

// The fixed part of an EMF header record (88 bytes); a longer header
// record keeps its further fields in the bytes.
struct ENHMETAHEADER {
  DWORD iType = 0;
  DWORD nSize = 0;
  RECT rclBounds{};  // device units
  RECT rclFrame{};   // 0.01 mm
  DWORD dSignature = 0;
  DWORD nVersion = 0;
  DWORD nBytes = 0;
  DWORD nRecords = 0;
  WORD nHandles = 0;
  WORD sReserved = 0;
  DWORD nDescription = 0;
  DWORD offDescription = 0;
  DWORD nPalEntries = 0;
  SIZE szlDevice{};
  SIZE szlMillimeters{};
};

// One record as the enumeration hands it over: a view of the metafile's
// bytes, iType and nSize first; nSize bytes from the record's start are
// there to read (never more than the file holds).
struct ENHMETARECORD {
  const std::uint8_t* bytes = nullptr;
  DWORD iType = 0;
  DWORD nSize = 0;
};

// The object table of an enumeration: as many slots as the header names;
// what the callback stores is deleted when the enumeration ends.
struct HANDLETABLE {
  std::vector<HGDIOBJ> objectHandle;
};

// Answers non-zero to go on with the next record.
using ENHMFENUMPROC = int (*)(HDC dc, HANDLETABLE* table, const ENHMETARECORD* record,
                              int objects, void* data);

// The picture in the file; null when it cannot be read or is no EMF.
HENHMETAFILE GetEnhMetaFileA(const char* path);
// The header (at most size bytes of its 88 are copied); answers the bytes
// copied, or the header's size when header is null; 0 for no picture.
UINT GetEnhMetaFileHeader(HENHMETAFILE metafile, UINT size, ENHMETAHEADER* header);
// The picture's bytes: copies at most size bytes into data and answers the
// count, or the whole size when data is null; 0 for no picture.
// Only the tests call it; defined in tests/support/probes.
UINT GetEnhMetaFileBits(HENHMETAFILE metafile, UINT size, BYTE* data);
// A copy of the picture, written to the file at path when one is given;
// null (errno set) when the file cannot be written, nothing left behind.
HENHMETAFILE CopyEnhMetaFile(HENHMETAFILE metafile, const char* path);
// Hands every record from the header to EMR_EOF to the callback in order,
// with the object table; stops when the callback answers 0. FALSE when the
// picture is none, a record's size is not a multiple of 4, is below 8 or
// runs past the end (the records before it were handed over), or the
// callback stopped. The rectangle is not used.
BOOL EnumEnhMetaFile(HDC dc, HENHMETAFILE metafile, ENHMFENUMPROC callback, void* data,
                     const RECT* rect);
// Writes a comment record of the bytes into a recording DC; FALSE for
// another DC.
BOOL GdiComment(HDC dc, UINT size, const BYTE* data);

// Little-endian fields of a record (offset from the record's start; the
// caller checks that the offset lies within nSize).
std::uint32_t EmfU32(const ENHMETARECORD& record, std::size_t offset);
std::int32_t EmfI32(const ENHMETARECORD& record, std::size_t offset);
std::int16_t EmfI16(const ENHMETARECORD& record, std::size_t offset);

// ---- Windows metafiles ----------------------------------------------------

struct WindowsMetafileRecord;
using HMETAFILE = WindowsMetafileRecord*;

// The key that starts a placeable header.
constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr std::size_t kPlaceableHeaderSize = 22;
constexpr std::size_t kWmfHeaderSize = 18;

// The placeable header of a WMF file (22 bytes on disk).
struct PLACEABLEHEADER {
  std::uint32_t key = kPlaceableKey;
  std::uint16_t handle = 0;
  std::int16_t left = 0, top = 0, right = 0, bottom = 0;
  std::uint16_t unitsPerInch = 0;
  std::uint32_t reserved = 0;
  std::uint16_t checksum = 0;
};
// Reads the placeable header at the bytes' start; false when they do not
// begin with the key or are shorter than the header.
bool ReadPlaceableHeader(const std::uint8_t* data, std::size_t size, PLACEABLEHEADER* header);
// The 22 bytes of the header, its checksum (the XOR of its first ten
// 16-bit words) worked out.
// Only the tests call it; defined in tests/support/probes.
std::vector<std::uint8_t> WritePlaceableHeader(const PLACEABLEHEADER& header);

// WMF record functions the readers of this program name.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_SETVIEWPORTEXT = 0x020E;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_MOVETO = 0x0214;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t META_POLYGON = 0x0324;
constexpr std::uint16_t META_POLYLINE = 0x0325;
constexpr std::uint16_t META_POLYPOLYGON = 0x0538;
constexpr std::uint16_t META_CREATEPALETTE = 0x00F7;
constexpr std::uint16_t META_SAVEDC = 0x001E;
constexpr std::uint16_t META_RESTOREDC = 0x0127;
constexpr std::uint16_t META_SETPOLYFILLMODE = 0x0106;
constexpr std::uint16_t META_ESCAPE = 0x0626;
constexpr std::uint16_t META_STRETCHDIB = 0x0F43;

// One WMF record as the enumeration hands it over: the size in 16-bit words
// (at least 3), the function and its parameter words (size - 3 of them, all
// within the file).
struct METARECORD {
  DWORD rdSize = 0;
  WORD rdFunction = 0;
  const std::uint8_t* rdParm = nullptr;
  // The parameter word i, 0 past the record's end.
  WORD Param(std::size_t i) const {
    return i + 3 < rdSize ? static_cast<WORD>(rdParm[2 * i] | (rdParm[2 * i + 1] << 8)) : 0;
  }
  std::size_t ParamCount() const { return rdSize > 3 ? rdSize - 3 : 0; }
};

using MFENUMPROC = int (*)(HDC dc, HANDLETABLE* table, const METARECORD* record, int objects,
                           void* data);

// The metafile in the file (a placeable header first is passed over); null
// when the file cannot be read or holds no WMF header.
HMETAFILE GetMetaFileA(const char* path);
// A metafile from its bytes (placeable header allowed); null when they are
// no WMF.
HMETAFILE SetMetaFileBitsEx(UINT size, const BYTE* data);
BOOL DeleteMetaFile(HMETAFILE metafile);
// The metafile's bytes, from its 18-byte header on.
const std::vector<std::uint8_t>* GetMetaFileBytes(HMETAFILE metafile);
// Hands every record after the header to the callback in order, up to
// META_EOF, with an object table of the header's object count; FALSE when a
// record's size is below 3 words or runs past the end, or the callback
// stopped.
BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC callback, void* data);
// Whether the DC records a metafile of either kind (its drawing is kept as
// GDI records rather than painted as pixels).
bool IsMetaFileDC(HDC dc);

// The standard name of a WMF function without its "META_" prefix, or
// "<unknown metacmd %d>".
std::string WMFRecordName(unsigned function);
