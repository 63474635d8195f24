// Enhanced metafiles (the public EMF record format): a recording device
// context whose fills and strokes become records instead of pixels, the
// finished picture as bytes, and its playback onto any device context.
// The recording takes what the drawing of graphics uses: paths filled with
// solid brushes (alternate or winding) and stroked with solid pens, clip
// paths, and the saving and restoring of the DC's settings, in the device
// units of the recording, which map 1:1 onto the frame. Records
// little-endian, fixed-width fields written one by one. User-interface
// thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

struct EnhMetafileRecord;
using HENHMETAFILE = EnhMetafileRecord*;

// EMF record types this layer writes or plays.
constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_POLYBEZIERTO = 5;
constexpr std::uint32_t EMR_POLYLINETO = 6;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SETPOLYFILLMODE = 19;
constexpr std::uint32_t EMR_MOVETOEX = 27;
constexpr std::uint32_t EMR_SAVEDC = 33;
constexpr std::uint32_t EMR_RESTOREDC = 34;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_LINETO = 54;
constexpr std::uint32_t EMR_BEGINPATH = 59;
constexpr std::uint32_t EMR_ENDPATH = 60;
constexpr std::uint32_t EMR_CLOSEFIGURE = 61;
constexpr std::uint32_t EMR_FILLPATH = 62;
constexpr std::uint32_t EMR_STROKEANDFILLPATH = 63;
constexpr std::uint32_t EMR_STROKEPATH = 64;
constexpr std::uint32_t EMR_SELECTCLIPPATH = 67;
constexpr std::uint32_t EMR_POLYBEZIERTO16 = 88;
constexpr std::uint32_t EMR_POLYLINETO16 = 89;

// A recording DC for a picture of width x height device pixels at the
// resolution (pixels per inch, for the frame's size in millimetres); null
// for an empty size or resolution.
HDC CreateEnhMetaFile(int width, int height, int resolution);
// The same with the header's frame in hundredths of a millimetre (null or
// empty: the picture's size at the resolution; a frame of another size
// scales the reference device, so that the drawing fills it) and a
// description (null or empty: none), stored as UTF-16 ended by two NULs
// after the header's extension fields.
HDC CreateEnhMetaFile(int width, int height, int resolution, const RECT* frame,
                      const char* description);
// Ends the recording, deletes the DC and answers the picture; null for a DC
// that is not recording.
HENHMETAFILE CloseEnhMetaFile(HDC dc);
// Whether the DC is an enhanced-metafile recording.
bool IsEnhMetaFileDC(HDC dc);
BOOL DeleteEnhMetaFile(HENHMETAFILE metafile);
// The picture's bytes (an EMF file).
const std::vector<std::uint8_t>* GetEnhMetaFileBytes(HENHMETAFILE metafile);
// A picture from an EMF file's bytes; null when the header is no EMF
// header or a size in it does not fit in the bytes.
HENHMETAFILE SetEnhMetaFileBits(std::size_t size, const std::uint8_t* data);
// Plays the picture's records onto the DC, its frame mapped onto the
// rectangle; the DC's settings come back afterwards and the objects the
// records made are deleted. Records it does not know are skipped; FALSE
// when a record's size runs past the end (what came before is drawn).
BOOL PlayEnhMetaFile(HDC dc, HENHMETAFILE metafile, const RECT* rect);
// The same picture as an SVG document (through Qt's SVG generator), its
// frame as the document's size in pixels, for programs that take
// "image/svg+xml"; empty for a picture that is no EMF.
std::string EnhMetafileToSvg(HENHMETAFILE metafile);
