// The GDI drawing of graphics: regeneration of the generated device nodes,
// stroke pens, device paths and their painting, and the drawing and refresh
// entries of the standard drawing engine. The operations on one graphic are
// members of CGraphic (graphics/Graphic.h, "GDI drawing of the part"); this
// header holds the free helpers they share. Every call that changes a
// device-context setting or selects an object puts it back and deletes the
// objects it made. User-interface thread only.
#pragma once

#include <cstddef>

#include "geometry/fpoint.h"
#include "geometry/vec.h"
#include "graphics/devicedata/GenNode.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

class CColor6;
class CGraphic;
class CRealWnd;
struct GENNODE;
struct VEC;
namespace Gdiplus {
class Pen;
struct PointF;
}  // namespace Gdiplus

// The 6-degree arc step of graphics with low-resolution arcs, in radians.
constexpr float kLowResArcStep = 0.10471975513333333f;
// The clip-path outline colour (0x00BBGGRR).
constexpr COLORREF kClipPathPenColor = 0x00C80000;

// The window a graphic is drawn for: its editor's mapping window, else the
// current part editor's window (a layout whose graphics name no editor of
// their own); null when there is neither. And the view flags of its editor.
const CRealWnd* GetDrawingWindow(const CGraphic& graphic);
// The graphic's 3D bevel drawn over the device context's pixels in the
// effect rectangle (window pixels, cut to the update rectangle when it is
// not empty and to the window's client area), shaded as the raster engine
// shows it. False, with nothing drawn, when the graphic has no 3D bevel or
// no OpenGL context can be made: the caller draws it flat.
bool Draw3DBevelOnDC(CGraphic& graphic, HDC dc, const RECT& effect, const CRealWnd& window,
                     const RECT& update);
WORD GetDrawingViewFlags(const CGraphic& graphic);

// Device pixels per graphic unit the GDI drawing cuts the graphic's curves
// for on its drawing window (its scale times the window's pixels per layout
// unit; 0 without a window). Under "Globals.OptimizedRendering" the chord
// counts follow it, and the generated list is made again when it was cut
// for another one (a zoom); otherwise the counts do not depend on it.
double GetDeviceCurveScale(const CGraphic& graphic);
bool CurvesCutForAnotherScale(const CGraphic& graphic);

// The colour contour-cut paths are stroked in: a Spot colour of the screen
// colour 0x808080 named by "Globals.ContourCutName".
class CColor6;
CColor6 GetContourCutColor();
// The text (at most size characters) holds only digits, commas and
// blanks; an empty or null text does too.
bool IsNumericColorText(const char* text, std::size_t size);
// Red and blue bytes exchanged, the top byte cleared.
DWORD SwapRedBlue(DWORD value);
// ---- Reversible element drawing (partdraw_xor.cpp).
// The element drawn from the previous element's end on the graphic's
// editor window, placed through the graphic, with the raster operation and
// pen when given (both restored) and the draw mode as the vector drawing's
// handle mode. Without a graphic only a trace. 1 when drawn.
int VEC_DrawXOR(CGraphic* graphic, const VEC* element, const VEC* previous, HPEN pen, int rop,
                int drawMode);
// The pen of an element: black while loop directions are hidden; with
// directions and strokes shown and a colour with a model, the cached pen of
// that colour; otherwise blue for VT_CW, red for VT_CCW, else black. The
// pen belongs to the editor pen set.
HPEN GetElementPen(const CGraphic& graphic, DWORD flagWord, const CColor6& colour);

// Whether the graphic has a fill colour: its layer's, a colour-slot
// blend's or its own (GetFillRGB answers the colour).
bool HasFillColor(const CGraphic& graphic);

// The Windows pen of the graphic's current stroke: a 1-pixel dotted black
// pen for a visible contour-cut path (unless noContourPen), a 1-pixel
// dotted dark blue pen for an active clip path, a 1-pixel PS_DOT pen for
// dotted and dash-dot strokes, else a cosmetic (below 2 pixels) or
// geometric pen of the stroke's device width, cap and join. A style of 0
// or more replaces the record's dash style. The caller deletes the pen.
HPEN CreateStrokePen(CGraphic* graphic, int style, bool noContourPen);
// A GDI+ pen of the colour and width; a dash code of exactly 0 to 4 sets
// the GDI+ dash style of that number. The caller deletes it.
Gdiplus::Pen* CreateGdiPlusPen(DWORD dashCode, float width, COLORREF colour);

// The PolyDraw type of a node: PT_MOVETO for a loop start, PT_BEZIERTO for
// a Bezier point, else PT_LINETO; PT_CLOSEFIGURE added at a loop end when
// close is asked.
// Defined here, as the one below: every drawing walk asks them a node.
inline BYTE NodeDrawType(DWORD flags, bool close) {
  BYTE type = PT_LINETO;
  if (flags & VT_START)
    type = PT_MOVETO;
  else if (flags & VT_EMF_BEZIER)
    type = PT_BEZIERTO;
  if (close && (flags & VT_END)) type |= PT_CLOSEFIGURE;
  return type;
}
// Whether the node is drawn: loop starts, lines and true Bezier points;
// part markers, colour nodes and the flattened points of Beziers are not.
inline bool IsDrawableNode(const GENNODE& node) {
  const DWORD f = node.flags;
  if (f == 0 || f == VT_NEWPART) return false;
  if ((f & VT_LINE) && (f & VT_EMF_BEZIER)) return false;
  return (f & (VT_START | VT_LINE | VT_EMF_BEZIER)) != 0;
}
// Draws a PolyDraw list with MoveToEx, LineTo, PolyBezierTo and
// CloseFigure; a Bezier point without two successors is left out. 1.
int EmulatePolyDraw(HDC dc, const POINT* points, const BYTE* types, int count);

// The polygon fill mode of the loop fills (ALTERNATE, or WINDING while an
// operation asks for it); a graphic with EO2_WINDINGFILL always winds.
int GetGlobalPolyFillMode();
void SetGlobalPolyFillMode(int mode);

// The value the printing code sets for each print pass (0 outside
// printing). Only the tests call it; defined in tests/support/probes.
void SetPrintPassValue(int value);

namespace partdraw_outline_internals {
// The value the printing code sets for each print pass (0 outside printing).
extern int g_printPassValue;
}  // namespace partdraw_outline_internals

// The most points and loops one fill batch may hold, and the node count
// below which the thinning of arc chords stops.
constexpr int kMaxFillPoints = 1000000;
constexpr int kMaxFillLoops = 9998;
constexpr int kDeresTargetNodes = 4096;

// Anti-aliased drawing of PolyDraw lists (partdraw_aa.cpp): float device
// points with PT_MOVETO, PT_LINETO and PT_BEZIERTO types (PT_CLOSEFIGURE
// added closes the figure), built into one path of the alternate fill rule
// whatever the context's fill mode. A figure whose current point is back
// at its start is closed when the next PT_MOVETO comes; a PT_BEZIERTO
// without two points after it is left out. The stroke uses the caller's
// pen; the fill a solid brush of the colour record's screen colour (none
// for a record without colour), over the stroke with strokeFirst.
class CColor6;
void PolyDrawStrokeAA(HDC dc, const Gdiplus::PointF* points, const BYTE* types,
                      const Gdiplus::Pen* pen, int count);
void PolyDrawFillAA(HDC dc, const Gdiplus::PointF* points, const BYTE* types, const CColor6& fill,
                    int count, const Gdiplus::Pen* pen, bool strokeFirst);
// The loops (counts[i] points each) filled as one list; stroke first for
// a graphic with PF3_STROKEFIRST.
void PolyPolyDrawFillAA(CGraphic& graphic, HDC dc, const Gdiplus::PointF* points, const BYTE* types,
                        const int* counts, const CColor6& fill, int loops, const Gdiplus::Pen* pen);

// The "Show Group Member Names" view toggle (Globals.ShowGroupMemberNames):
// off at start and after every load and save of the settings.
void SetShowGroupMemberNames(bool on);
bool IsShowGroupMemberNames();

// What the GDI drawing did since the counters were last reset: full
// regenerations, device-point recomputations and draws that reused the
// nodes as they were. For the timing display and the tests.
struct PARTDRAWCOUNTERS {
  long regenerations = 0;
  long recalculations = 0;
  long reuses = 0;
};
PARTDRAWCOUNTERS& GetPartDrawCounters();
