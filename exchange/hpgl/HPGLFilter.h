// HPGL and HPGL/2 plot files: one reader for both rows of the filter table
// ("HPGL" and "HPGL/2", "*.plt") and a writer for each.
//
// The reader walks the file character by character and recognises the
// commands by the last characters read (SP, PA, PR, VS, FR or !PG0, PU, PD,
// AA, AR; a digit or "-" after another command starts a pen-down pair), so
// that unknown commands are passed over. Coordinates are plotter units,
// 1016 or 1000 an inch by "Globals.HPGL1016"; elements go into the target
// graphic in inches. A command run of more than 500 characters without a
// coordinate ends the reading: what was read is kept and the user is told
// that the file was cut. A number of more than 31 characters is a damaged
// file and nothing is imported.
//
// The writers put the elements of a vector list out in plotter units (1016
// or 1000 an inch by "Globals.HPGLExp1016"), coordinates truncated towards
// zero as the plotters read them: HPGL cuts arcs into chords of 4 degrees,
// HPGL/2 writes them as "PDAA" arcs; Beziers go out as 16 lines in both.
#pragma once

#include <cstdint>
#include <cstdio>

#include "geometry/fpoint.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;
class VECLIST;
struct VEC;

// Import flag: show the options dialog first.
constexpr std::uint64_t HPGL_SHOWOPTIONS = 0x40000;
// Export flags: only show the options dialog; write the parking trailer.
constexpr DWORD HPGL_EXPORT_OPTIONS_ONLY = 0x400000;
constexpr DWORD HPGL_EXPORT_TRAILER = 0x10000;
// The command text longer than this without a coordinate ends the reading.
constexpr int kHPGLCommandLimit = 500;
// Plotters draw no curves: a Bezier goes out as this many lines.
constexpr int kHPGLBezierSteps = 16;
// The chord step of arcs in HPGL output: 4 degrees.
constexpr double kHPGLChordStep = 0.0698131700888889;

// The import entry of both rows: 1 when the file was read (also when it was
// cut), 0 when the options dialog was cancelled, the file did not open or
// is damaged (the user was told).
int HPGLImportFilter(CPartEditor* editor, CGraphic* target, const char* path, std::uint64_t flags);

// The export entries ("HPGL" and "HPGL/2"): 1 when written (or, with
// HPGL_EXPORT_OPTIONS_ONLY, after the options dialog), 0 when the file
// cannot be created or written (the user was told).
int HPGLExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                     float bottom, const char* path, const char* name, DWORD flags,
                     DWORD depthMask);
int HPGL2ExportFilter(CPartEditor* editor, VECLIST* vectors, float left, float top, float right,
                      float bottom, const char* path, const char* name, DWORD flags,
                      DWORD depthMask);

// The reader's state that the point reader needs: the current point and
// the frame origin in inches, and the mode.
struct HPGLReadState {
  FPOINT current;
  FPOINT origin;
  bool absolute = true;
};
// Reads one coordinate pair into point (inches: the import resolution's
// scale, plus the frame origin in absolute mode or the current point in
// relative mode). False, with the character pushed back, when the next
// character after white space is not a digit, "-" or ".". Throws
// CFileFormatError for a number token that is too long.
bool ReadHPGLPoint(FPOINT& point, std::FILE* file, const HPGLReadState& state);
// The rest of an arc command after its centre: the separator, the sweep in
// degrees and an optional chord tolerance (read and passed over). The arc
// from current round centre by that sweep; its end point is the arc's.
VEC ReadHPGLArcRest(std::FILE* file, const FPOINT& current, const FPOINT& centre);
