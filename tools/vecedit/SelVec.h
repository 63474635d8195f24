// SELVEC, the pick record of the vector edit tool: the picked element of a
// graphic's vector list with its neighbours and their arcs, the loop flags,
// the pick type, the pick point and the nearest point of the element, or a
// multiple selection of elements.
//
// Ownership: one heap record per pick, made by CreateSELVEC or
// CreateSelectionSELVEC and freed by DeleteSELVEC, which also erases what
// the making drew. A selection record owns its element list. The element
// pointers point into the graphic's list and go stale when the list is
// replaced; the tool drops its pick first. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "geometry/curves/arc.h"
#include "geometry/fpoint.h"
#include "geometry/list.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPartEditor;
class VECLIST;
struct VEC;

// Pick types.
constexpr int kPickNode = 1;
constexpr int kPickArc = 2;
constexpr int kPickLine = 3;
constexpr int kPickBezier = 4;
constexpr int kPickArcCentre = 5;
constexpr int kPickSelection = 10;

// Pick flags.
constexpr std::uint32_t kPickLoopClosed = 0x1;    // the element's loop is closed
constexpr std::uint32_t kPickEndsClosed = 0x2;    // the element ends a closed loop
constexpr std::uint32_t kPickFirstLine = 0x4;     // the closing element stands in as previous
constexpr std::uint32_t kPickSnappedJoin = 0x20;  // a node drag snapped onto a loop end

// The hint shown with every new pick.
constexpr int kHintPickToMove = 7077;

struct SELVEC {
  CPartEditor* editor = nullptr;
  VEC* element = nullptr;
  CGraphic* graphic = nullptr;
  VECLIST* list = nullptr;
  int type = 0;
  ARC elementArc;
  VEC* previous = nullptr;
  ARC previousArc;
  VEC* beforePrevious = nullptr;
  VEC* next = nullptr;
  ARC nextArc;
  std::uint32_t flags = 0;
  FPOINT pickPoint;
  FPOINT nearPoint;
  LIST* selection = nullptr;  // items are VEC pointers ("LPVEC")
  void* reserved = nullptr;
  // The element running the picked arc's segment backwards in another loop
  // (common-point editing), found by an arc drag; null otherwise.
  VEC* twin = nullptr;

  // Writes the pick into the info bar's first text (display units) and
  // answers that text; the cursor becomes resource 39 at a tangent joint.
  std::string ShowInfo();
  // The positions among the present elements of the graphic's list of the
  // selected elements, in selection order, appended to out.
  void GetSelectionIndices(std::vector<std::int32_t>& out) const;
  bool IsSelection() const { return selection != nullptr; }
};

// A new element-pointer list named "LPVEC".
LIST* NewElementList();
// The element pointers of such a list.
VEC* ElementAt(LIST* list, void* item);
void AppendElement(LIST* list, VEC* element);
bool ListHoldsElement(LIST* list, const VEC* element);

// The pick of an element (none without one); see the implementation for the
// neighbour rules. Quiet: nothing is drawn; noHighlight: neither is the
// closing loop start highlighted.
SELVEC* CreateSELVEC(CPartEditor* editor, CGraphic* graphic, int type, VEC* element,
                     const FPOINT* pickPoint, bool quiet, bool noHighlight);
// A selection pick (type 10) owning the list; the selected elements are
// marked.
SELVEC* CreateSelectionSELVEC(CPartEditor* editor, CGraphic* graphic, LIST* elements, VEC* element);
// Frees the pick; with redraw its marks or highlight are erased first.
// Always null.
SELVEC* DeleteSELVEC(SELVEC* pick, bool redraw);
// Toggles the selection marks of the elements: mode 1 node handle then
// cyan square, mode 2 square then node handle, other modes squares only.
void DrawSelectionMarks(CGraphic* graphic, LIST* elements, int mode);
// Draws (or, drawn again, erases) a single pick's highlight: the picked
// element with its neighbours and the Bezier handles of DrawPickHandles,
// all by inverting.
void DrawPickHighlight(const SELVEC* pick);
// Draws (or, drawn again, erases) the control lines and control point
// squares of the picked element and of its next element, those of them
// that are Beziers.
void DrawPickHandles(const SELVEC* pick);
// A Bezier's control lines and the squares at its control points, the
// curve starting at the previous element's end, drawn by inverting on the
// graphic's editor window: drawn twice they are gone. Nothing for an
// element that is not a Bezier.
void DrawBezierHandles(CGraphic* graphic, const VEC* bezier, const VEC* previous);
// Whether the pick's highlight shows the element's Bezier handles.
bool PickShowsHandlesOf(const SELVEC* pick, const VEC* element);
// The colour and width of the halo under a pick's highlight.
constexpr COLORREF kPickHaloColour = 0x00FF00FF;  // magenta
constexpr int kPickHaloWidth = 3;
// Paints the halo that keeps a single pick visible over an outline of its
// own colour (which the inverting highlight would erase): the picked element
// in a wide pen, its neighbours in a thin one, in the halo colour. Painted
// under the highlight whenever the layout is painted; a pick made or dropped
// asks for the paint of its area.
void DrawPickHalo(const SELVEC* pick);
// The position of the element among the present elements of the list; -1
// when it is not an item of it.
std::int32_t PresentIndexOf(const VECLIST* list, const VEC* element);
