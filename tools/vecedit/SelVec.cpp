// The pick record of the vector edit tool: making and freeing picks, the
// highlight of a pick and the marks of a selection, and the pick's text
// in the info bar.
#include "tools/vecedit/SelVec.h"
#include "ui/propbars/VecEditPropBar.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/LibSettings.h"
#include "core/Units.h"
#include "core/logs/Trace.h"
#include "editor/BasePartEditor.h"
#include "editor/PartEditor.h"
#include "geometry/VecText.h"
#include "geometry/curves/bez.h"
#include "geometry/device/RealWnd.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/host/GraphicHost.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "render/partdraw.h"
#include "services/resources/ResourceCursors.h"
#include "ui/controls/InfoBarCtrl.h"

namespace {

// Builds, draws, describes and frees the record of what the tool has picked: either one element
// with its neighbours or a list of nodes. CreateSELVEC works out the neighbours once, across the
// seam of a closed loop too, and the drawing and text functions then read the stored pointers.
// DeleteSELVEC can repeat the drawing calls before it frees the record. A pick therefore holds
// good only as long as its elements stay in the list and keep their order.
constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr double kPi = 3.14159265358979323846;
constexpr DWORD kRaised = 0x8000000;  // 3D convex element
constexpr int kMarkSquare = 8;
// A COLORREF is 0x00BBGGRR, so blue and green are set. Under PATINVERT just those two channels
// flip: white turns red, and a second pass makes it white again.
constexpr COLORREF kMarkColour = 0xFFFF00;  // cyan
constexpr int kTangentCursor = 39;

// Brings an angle difference into the range -pi to pi. Example: directions of 3.1 and -3.1 differ
// by 6.2, which becomes about -0.083, a turn of some 4.8 degrees instead of 355.
double WrapAngle(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a < -kPi) a += 2 * kPi;
  return a;
}

// The turning angle at the element's end towards the next element.
double TangencyDeviation(const VEC& element, const VEC* previous, const VEC* next) {
  // At an open end there is no corner to measure, and ShowInfo gets a turn of 0.
  if (!next) return 0.0;
  return std::fabs(
      WrapAngle(element.GetEndTangent(previous) - element.GetStartTangentOfNext(next)));
}

// snprintf cuts the text after 511 characters. The values go through C varargs, so callers pass
// strings with c_str().
std::string Format(const char* format, auto... values) {
  char text[512];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The element's layout point and length texts.
const char* Coordinate(double value, int slot) { return FormatLength(value, slot, -1); }

}  // namespace

// Items of 4 bytes in the stored program; here one pointer each.
constexpr int kElementPointerSize = static_cast<int>(sizeof(void*));

// An item holds a pointer to an element, not the element itself, so ElementAt has to dereference
// the item once to reach the VEC.
LIST* NewElementList() { return new LIST(kElementPointerSize, "LPVEC"); }

VEC* ElementAt(LIST*, void* item) { return item ? *static_cast<VEC**>(item) : nullptr; }

// The address handed over is that of the parameter, which is gone after the return; this relies on
// the list keeping the pointer's bytes and not the address.
void AppendElement(LIST* list, VEC* element) { list->AddTail(&element); }

bool ListHoldsElement(LIST* list, const VEC* element) {
  for (void* item = list->GetFirst(); item; item = list->GetNext(item))
    if (ElementAt(list, item) == element) return true;
  return false;
}

std::int32_t PresentIndexOf(const VECLIST* list, const VEC* element) {
  // The presence test comes first, so GetIndex is asked only about elements of this list;
  // everything else gives -1.
  if (!list || !element || !list->ContainsPresent(element)) return -1;
  return list->GetIndex(element);
}

void DrawBezierHandles(CGraphic* g, const VEC* bezier, const VEC* previous) {
  if (!g || !VEC::IsBezier(bezier) || !previous) return;
  CRealWnd* window = const_cast<CRealWnd*>(GetDrawingWindow(*g));
  HDC dc = window ? window->GetDeviceContext() : nullptr;
  if (!dc) return;
  const auto layout = [g](const FPOINT& p) { return g->LocalToLayoutPoint(p.x, p.y); };
  // All four points are converted to layout units before the curve is built, so the handles follow
  // a moved or rotated graphic.
  const BEZ curve(layout(previous->end), layout(bezier->GetCP1()), layout(bezier->GetCP2()),
                  layout(bezier->end));
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  curve.DrawEditHandles(window, 3);
  SelectObject(dc, oldPen);
}

namespace {

// The elements the pick shows, each with the element it is drawn from: the
// picked element, its previous one and its next one.
struct ShownElement {
  const VEC* element;
  const VEC* from;
  bool picked;
};

// Gives up to three entries, the picked one first. In an open loop S, A, B, C a pick of B gives B
// from A, A from S and C from B. A previous equal to the element itself marks an open loop's
// start; that entry has no from.
std::vector<ShownElement> ShownElements(const SELVEC* pick) {
  std::vector<ShownElement> shown;
  if (!pick || !pick->element) return shown;
  const VEC* previous = pick->previous != pick->element ? pick->previous : nullptr;
  shown.push_back({pick->element, previous, true});
  if (previous && pick->beforePrevious && pick->beforePrevious != previous)
    shown.push_back({previous, pick->beforePrevious, false});
  if (pick->next) shown.push_back({pick->next, pick->element, false});
  return shown;
}

// The closing element's loop start, highlighted beside a pick that ends a
// closed loop.
void DrawClosingStart(const SELVEC* pick) {
  if (!pick || !pick->graphic || !pick->list || !(pick->flags & kPickEndsClosed)) return;
  if (VEC* start = pick->list->FindLoopStart(pick->element))
    pick->graphic->DrawVecXOR(start, nullptr, nullptr);
}

// Asks the editor to paint again the window area of the elements the pick
// shows, so that the painting draws or drops their halo.
void InvalidatePickArea(const SELVEC* pick) {
  if (!pick || !pick->graphic || !pick->graphic->Editor) return;
  CGraphic* g = pick->graphic;
  const CRealWnd* window = GetDrawingWindow(*g);
  if (!window) return;
  FRECT local;
  bool any = false;
  for (const ShownElement& shown : ShownElements(pick)) {
    const FPOINT start = shown.from ? shown.from->end : shown.element->end;
    if (!any) local.InitLBRT(start.x, start.y, start.x, start.y);
    any = true;
    local.AddPoint(start);
    shown.element->AddToBounds(local, start);
  }
  if (!any) return;
  // The local box's corners in layout units: the graphic may be rotated.
  FRECT layout;
  bool first = true;
  // All four corners are needed: under a 45 degree turn the corners (0,0) and (10,10) alone would
  // land on one vertical line and give a box without width.
  for (const FPOINT& corner : {FPOINT(local.left, local.bottom), FPOINT(local.left, local.top),
                               FPOINT(local.right, local.bottom), FPOINT(local.right, local.top)}) {
    const FPOINT p = g->LocalToLayoutPoint(corner.x, corner.y);
    if (first) layout.InitLBRT(p.x, p.y, p.x, p.y);
    layout.AddPoint(p);
    first = false;
  }
  RECT area = window->RealToWindowRect(layout);
  // The pen is centred on the outline and reaches past the box, so the area grows by the full halo
  // width and two pixels more on each side.
  const int grow = kPickHaloWidth + 2;
  area = RECT{area.left - grow, area.top - grow, area.right + grow, area.bottom + grow};
  g->Editor->InvalidateDeviceRect(area, false);
}

}  // namespace

// CreateSELVEC calls this to show a pick and DeleteSELVEC calls it again with the same record. If
// the element or neighbour fields were changed in between, the second call would draw other shapes
// than the first. Selections are left to DrawSelectionMarks.
void DrawPickHighlight(const SELVEC* pick) {
  if (!pick || !pick->graphic || !pick->element || !pick->editor || pick->selection) return;
  CGraphic* g = pick->graphic;
  if (pick->flags & kPickFirstLine) g->DrawVecXOR(pick->previous, nullptr, nullptr);
  DrawClosingStart(pick);
  // The picked element with its next one, and its previous one from that
  // one's own start.
  const VEC* previous = pick->previous != pick->element ? pick->previous : nullptr;
  g->DrawVecXOR(pick->element, previous, pick->next);
  if (previous && pick->beforePrevious && pick->beforePrevious != previous)
    g->DrawVecXOR(previous, pick->beforePrevious, nullptr);
  DrawPickHandles(pick);
}

void DrawPickHandles(const SELVEC* pick) {
  if (!pick || !pick->graphic || !pick->element || pick->selection) return;
  const VEC* previous = pick->previous != pick->element ? pick->previous : nullptr;
  // Both calls can be made without a type test, because DrawBezierHandles returns for anything but
  // a bezier with a predecessor.
  DrawBezierHandles(pick->graphic, pick->element, previous);
  DrawBezierHandles(pick->graphic, pick->next, pick->element);
}

bool PickShowsHandlesOf(const SELVEC* pick, const VEC* element) {
  // Has to give the same answer as DrawPickHandles: the picked bezier counts only with a real
  // predecessor, the next one starts at the picked element.
  return pick && !pick->selection && element && VEC::IsBezier(element) &&
         ((element == pick->element && pick->previous && pick->previous != pick->element) ||
          element == pick->next);
}

void DrawPickHalo(const SELVEC* pick) {
  if (!pick || !pick->graphic || !pick->element || pick->selection) return;
  CGraphic* g = pick->graphic;
  HPEN wide = CreatePen(PS_SOLID, kPickHaloWidth, kPickHaloColour);
  HPEN thin = CreatePen(PS_SOLID, 1, kPickHaloColour);
  // R2_COPYPEN overwrites, so repeated painting does not cancel the halo. The picked element gets
  // the wide pen, its neighbours the thin one, and an open loop's start, having no from, gets
  // none.
  for (const ShownElement& shown : ShownElements(pick))
    if (shown.from) VEC_DrawXOR(g, shown.element, shown.from, shown.picked ? wide : thin,
                                R2_COPYPEN, 0);
  DeleteObject(wide);
  DeleteObject(thin);
}

// The caller owns the result and frees it with DeleteSELVEC. Example: in a closed loop S, A, B, C,
// D a pick of S is stored as element D with previous C, beforePrevious B and next A. The stored
// element can thus differ from the one passed in. Quiet leaves out highlight, info text and hint;
// noHighlight leaves out the highlight alone.
SELVEC* CreateSELVEC(CPartEditor* editor, CGraphic* graphic, int type, VEC* element,
                     const FPOINT* pickPoint, bool quiet, bool noHighlight) {
  if (!element || !graphic || !graphic->Vecs) return nullptr;
  auto* pick = new SELVEC;
  pick->editor = editor;
  pick->graphic = graphic;
  pick->list = graphic->Vecs;
  pick->type = type;
  if (pickPoint) pick->pickPoint = *pickPoint;
  VECLIST* list = pick->list;
  if (list->IsLoopClosed(element)) pick->flags |= kPickLoopClosed;

  if (element->flags & VT_START) {
    if (pick->flags & kPickLoopClosed) {
      // The start node of a closed loop is the loop's end node.
      element = list->FindLoopEnd(element);
      pick->previous = list->GetPrev(element);
    } else {
      // An open loop's start has no predecessor; pointing previous at the element itself is the
      // mark the other functions test for.
      pick->previous = element;
    }
  } else {
    pick->previous = list->GetPrev(element);
    // In a closed loop S, A, B, C, D a pick of A would have the bare start node S as its
    // predecessor. The loop's end D takes its place, since D is the element that leads into A.
    if (pick->previous && (pick->previous->flags & VT_START) &&
        list->IsLoopClosed(pick->previous)) {
      TraceMsg("Moving first line of closed loop");
      pick->previous = list->FindLoopEnd(pick->previous);
      if (type == kPickLine) pick->flags |= kPickFirstLine;
    }
  }
  pick->element = element;
  if (VEC* p = pick->previous) {
    // The element before an open start would belong to another loop, so the start stands in for
    // itself. Drawing code reads beforePrevious equal to previous as none.
    const bool openStart = (p->flags & VT_START) && !(pick->flags & kPickLoopClosed);
    pick->beforePrevious = openStart ? p : list->GetPrev(p);
    if (!pick->beforePrevious) pick->beforePrevious = p;
  }

  if ((element->flags & VT_END) && (pick->flags & kPickLoopClosed)) pick->flags |= kPickEndsClosed;
  // The follower of a closing element is the first element after the start node, not the next one
  // in the list, which would lie outside the loop.
  if (pick->flags & kPickEndsClosed) {
    VEC* start = list->FindLoopStart(element);
    pick->next = start ? list->GetNext(start) : nullptr;
  } else {
    pick->next = list->GetNext(element);
    // An element of the next loop is no neighbour.
    if (pick->next && (pick->next->flags & VT_START)) pick->next = nullptr;
  }

  // The arcs of the neighbours, each from its own start point.
  if ((element->flags & VT_ARC) && pick->previous)
    pick->elementArc = element->ToArc(pick->previous->end);
  if (type != kPickArc) {
    // An arc can be worked out only from its start point, so the previous arc is skipped when
    // nothing real lies before it.
    if (pick->previous && (pick->previous->flags & VT_ARC) && pick->beforePrevious &&
        pick->beforePrevious != pick->previous)
      pick->previousArc = pick->previous->ToArc(pick->beforePrevious->end);
    if (pick->next && (pick->next->flags & VT_ARC)) pick->nextArc = pick->next->ToArc(element->end);
  }

  list->UpdateEndFlag(element);
  if (!quiet && !noHighlight) {
    DrawPickHighlight(pick);
    InvalidatePickArea(pick);
  }

  // A start node alone has no line or curve to project on, so the pick point is used as it is.
  if (pick->previous && pick->previous != element)
    element->NearestPoint(pick->previous->end, pick->pickPoint, pick->nearPoint);
  else
    pick->nearPoint = pick->pickPoint;
  TraceMsg("%s", VECTypeText(element, true, false));
  if (!quiet) {
    pick->ShowInfo();
    if (editor) editor->ShowHint(kHintPickToMove);
  }
  return pick;
}

// Takes ownership of the list, which DeleteSELVEC destroys. The neighbour fields are not filled
// in, so code that needs previous or next has to check selection first.
SELVEC* CreateSelectionSELVEC(CPartEditor* editor, CGraphic* graphic, LIST* elements,
                              VEC* element) {
  if (!elements) return nullptr;
  auto* pick = new SELVEC;
  pick->editor = editor;
  pick->graphic = graphic;
  pick->list = graphic ? graphic->Vecs : nullptr;
  pick->type = kPickSelection;
  pick->element = element;
  pick->selection = elements;
  DrawSelectionMarks(graphic, elements, 1);
  return pick;
}

// Returns null in every case so that callers can assign the result back to their pointer. Pass
// redraw as false when the picked elements may be gone, because the redraw reads them.
SELVEC* DeleteSELVEC(SELVEC* pick, bool redraw) {
  if (!pick) return nullptr;
  if (!pick->graphic) TraceMsg("DeleteSELVEC() - pPart == NULL");
  if (pick->selection) {
    if (redraw) DrawSelectionMarks(pick->graphic, pick->selection, 2);
    // Frees the list this pick took over, whether or not the marks were redrawn.
    LIST::Destroy(pick->selection);
    pick->selection = nullptr;
  } else if (redraw && pick->graphic && CGraphic::IsValidGraphic(pick->graphic)) {
    DrawPickHighlight(pick);
    InvalidatePickArea(pick);
  }
  delete pick;
  return nullptr;
}

void DrawSelectionMarks(CGraphic* graphic, LIST* elements, int mode) {
  if (!graphic || !elements) return;
  CPartEditor* editor = CPartEditor::GetCurrent();
  if (!editor || !editor->GetDeviceContext()) return;
  HDC dc = editor->GetDeviceContext();
  HBRUSH brush = CreateSolidBrush(kMarkColour);
  HGDIOBJ old = SelectObject(dc, brush);
  for (void* item = elements->GetFirst(); item; item = elements->GetNext(item)) {
    VEC* v = ElementAt(elements, item);
    if (!v) continue;
    const FPOINT at = graphic->LocalToLayoutPoint(v->end.x, v->end.y);
    // Mode 1 draws the handle before the square and mode 2 after it, so mode 2 takes the two off
    // in reverse order. Both raster operations undo themselves when repeated at the same place, so
    // an element must not move between the two modes.
    if (mode == 1) v->DrawHandle(at, editor, DSTINVERT, false, nullptr, true, 4);
    editor->PatBltSquare(at, kMarkSquare, PATINVERT, false);
    if (mode == 2) v->DrawHandle(at, editor, DSTINVERT, false, nullptr, true, 4);
  }
  // GDI does not delete a brush that is still selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(brush);
}

// Appends to out without clearing it, in the order of the selection. In a list S, A, B, C a
// selection of A and C gives 1 and 3; an element no longer in the list gives -1, so the count
// still matches the selection.
void SELVEC::GetSelectionIndices(std::vector<std::int32_t>& out) const {
  if (!selection || !graphic || !graphic->Vecs) return;
  // One walk over the list gives every position: a selection of a whole
  // large loop stays linear.
  std::unordered_map<const VEC*, std::int32_t> positions;
  std::int32_t at = 0;
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v)) positions[v] = at++;
  for (void* item = selection->GetFirst(); item; item = selection->GetNext(item)) {
    auto found = positions.find(ElementAt(selection, item));
    out.push_back(found == positions.end() ? -1 : found->second);
  }
}

std::string SELVEC::ShowInfo() {
  std::string text;
  if (selection) {
    text = Format("SELECTION: %d vectors selected", selection->GetCount());
  } else if (element && graphic) {
    const VEC& e = *element;
    const VEC* prev = previous != element ? previous : nullptr;
    const double turn = TangencyDeviation(e, prev, next);
    // The cursor changes only when the turn is strictly below the tangency angle; otherwise it is
    // left alone.
    if (turn * kDegreesPerRadian < GetTangencyAngle())
      if (HCURSOR cursor = LoadResCursor(kTangentCursor)) SetCursor(cursor);
    const char* raised = (e.flags & kRaised) ? "(Raised)" : "";
    const char* endMark = (e.flags & VT_END) ? "(End)" : "";
    const FPOINT at = graphic->LocalToLayoutPoint(e.end.x, e.end.y);
    auto length = [&](double d) { return graphic->LocalToLayoutDistance(static_cast<float>(d)); };
    // Kept as a string because it is used only after further formatting calls. Within one Format
    // call the texts take different slot numbers, since their pointers are all read together.
    const std::string tan = FormatUnitsInSlotPrec(turn * kDegreesPerRadian, 5, 2, false);
    if (e.flags & VT_START) {
      text = Format("LOOP START: %s, %s %s", Coordinate(at.x, 0), Coordinate(at.y, 1), raised);
    } else if ((e.flags & VT_LINE) && prev) {
      // The length needs the predecessor's end as start point; a line or arc without a predecessor
      // matches no branch here and leaves the text empty.
      text = Format("LINE: %s, %s   Length %s  %s   Tan %s  %s", Coordinate(at.x, 0),
                    Coordinate(at.y, 1), Coordinate(std::fabs(length(e.Length(prev->end))), 2),
                    endMark, tan.c_str(), raised);
    } else if ((e.flags & VT_ARC) && prev) {
      const ARC arc = e.ToArc(prev->end);
      const FPOINT centre = graphic->LocalToLayoutPoint(arc.centre.x, arc.centre.y);
      const FPOINT start = arc.GetStartPoint();
      // Only traces when the arc's computed start lies more than 0.0001 from the predecessor's
      // end; the text is built all the same.
      if (std::fabs(start.x - prev->end.x) > 1e-4 || std::fabs(start.y - prev->end.y) > 1e-4)
        TraceMsg("arc mismatch: %s,%s", FormatUnitsRing(start.x - prev->end.x, false),
                 FormatUnitsRing(start.y - prev->end.y, false));
      text = Format("ARC: Delta %s   Rad %s   Ctr %s, %s   Len %s   Tan %s  %s",
                    FormatUnitsInSlotPrec(arc.sweep * kDegreesPerRadian, 6, 2, false),
                    Coordinate(std::fabs(length(arc.radius)), 2), Coordinate(centre.x, 0),
                    Coordinate(centre.y, 1), Coordinate(std::fabs(length(e.Length(prev->end))), 3),
                    tan.c_str(), raised);
    } else if (e.flags & VT_BEZIER) {
      // The text counts the control points from 2: GetCP1 is shown as CP2 and GetCP2 as CP3.
      const FPOINT cp2 = graphic->LocalToLayoutPoint(e.GetCP1().x, e.GetCP1().y);
      const FPOINT cp3 = graphic->LocalToLayoutPoint(e.GetCP2().x, e.GetCP2().y);
      std::string distance = "N/A";
      double inner = 0;
      if (prev) {
        // This is the straight distance between the curve's ends, not the length along it.
        distance = FormatLengthWithUnit(std::fabs(length(prev->end.DistanceTo(e.end))), -1, true);
        inner = std::fabs(prev->end.AngleTo(e.GetCP1()) - e.end.AngleTo(e.GetCP2())) *
                kDegreesPerRadian;
      }
      text =
          Format("BEZIER: CP2 %s,%s  CP3 %s,%s  %s  Length %s  Tan %s  Inner Delta %.3f   %s  %s",
                 Coordinate(cp2.x, 0), Coordinate(cp2.y, 1), Coordinate(cp3.x, 2),
                 Coordinate(cp3.y, 3), endMark, distance.c_str(), tan.c_str(), inner,
                 (e.flags & VT_TANGENT) ? " Tangent" : "", raised);
    }
  }
  // Also reached without a pick, when the text is empty, so both the info field and the bar are
  // updated on each call.
  SetInfoBarField(nullptr, text.c_str());
  // The Vector bar shows the same pick in its boxes.
  if (CVecEditPropBar* bar = GetVecEditPropBar()) bar->UpdateBar();
  return text;
}
