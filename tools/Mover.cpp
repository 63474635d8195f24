/*
 * Drives a mouse move from press to release. CreateMover registers the operator and prepares it,
 * MoverProc passes pointer moves to Drag and the release to End, and the destructor calls End when
 * no release came. Drag works out a new working origin, with the help of SnapMove, and shifts the
 * graphic and its dependants by the distance still missing. The snap marker and the guide line are
 * drawn by inversion, so their shown flags must match the screen at each step. The undo action is
 * made before anything moves and is committed in End.
 */
#include "tools/Mover.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "core/WindowHelpers.h"
#include "core/logs/Trace.h"
#include "core/undo/HistoryLogging.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/guides/ObjectSnap.h"
#include "editor/selection/SelectionMarks.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "neon/NeonTubeEnds.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/WinMessages.h"
#include "raster/blur/SoftShadowBitmaps.h"
#include "tools/MoveAction.h"
#include "tools/StaticLayers.h"

namespace {

// Pixels within which Alt aligns with another graphic's edge or centre.
constexpr float kAlignPixels = 10.0f;
constexpr int kSnapMarkerSide = 4;
// The second edit flag word's bit that asks for the layout-bound snap
// points.
constexpr DWORD kLayoutBoundSnapPoints = 0x800000;
// The cursors of a move that snapped and of a free move.
constexpr unsigned kCursorSnap = 39;
constexpr unsigned kCursorMove = 21;

void SetMoverCursor(unsigned resource) {
  HCURSOR cursor = LoadResCursor(resource);
  SetCursor(cursor ? cursor : LoadCursor(nullptr, IDC_SIZEALL));
}

// Null when the operator's editor is not a part editor, so the result needs a test before use.
CPartEditor* PartsOf(DIREDITOP* op) { return dynamic_cast<CPartEditor*>(op->editor); }

LRESULT MoverProc(DIREDITOP* op, CGraphicsEditor*, UINT code, WPARAM keys, LPARAM lParam) {
  auto* mover = static_cast<MOVER*>(op);
  switch (code) {
    case 1:
      mover->Drag(keys, lParam);
      return 1;
    case 2:
      mover->End(keys, lParam);
      return 1;
    default:
      return 0;
  }
}

// Aligns one coordinate with the three values within the tolerance; the
// last match wins.
bool AlignAxis(float& value, float a, float b, float c, float tolerance) {
  // The value changes as soon as a target matches, so later targets are compared with the aligned
  // value. With value 12, targets 10, 16, 13 and tolerance 4, it becomes 10, misses 16 by 6, then
  // becomes 13.
  bool matched = false;
  for (float target : {a, b, c}) {
    if (std::fabs(value - target) <= tolerance) {
      value = target;
      matched = true;
    }
  }
  return matched;
}

}  // namespace

MOVER::MOVER() { NoteMoveRunning(true); }

// Pairs with the constructor's NoteMoveRunning(true). End needs a live graphic, hence the pointer
// test, and it sets action to null when it commits, so the delete below frees only an action that
// was not committed.
MOVER::~MOVER() {
  // A move ended without a release (Esc, a tool change, a lost capture)
  // keeps where the graphic is, as one step, and takes its marks off.
  if (!ended_ && action && CBaseGraphic::IsValidPtr(graphic)) End(0, 0);
  NoteMoveRunning(false);
  delete action;
}

DIREDITOP* CreateMover(CPartEditor* editor, CBaseGraphic* graphic, WPARAM keys, float x, float y) {
  if (!graphic) {
    LogHistoryText("INTERNAL ERROR: Create mover, object is NULL");
    return nullptr;
  }
  auto* mover = new MOVER;
  BeginDirectEditOp(mover, &MoverProc, editor, graphic);
  mover->Create(editor, graphic, keys, FPOINT(x, y));
  return mover;
}

void MOVER::Create(CPartEditor* parts, CBaseGraphic* moved, WPARAM keys, const FPOINT& press) {
  char line[80];
  std::snprintf(line, sizeof line, "MOVER: object = 0x%p", static_cast<void*>(moved));
  LogHistoryText(line);
  editor = parts;
  graphic = moved;
  // Taken from the graphic under the press, before any copy is made; End measures the whole move
  // from here.
  startOrigin = moved->Org;

  // The rotated bounds of the other graphics, for alignment.
  GetAllBounds(parts, otherBounds, moved);

  copy = (keys & MK_CONTROL) ? 1 : 0;
  // The two points start equal but part later: start stays at the press and serves the Shift
  // constraint, while grab travels with the graphic.
  grab = start = press;
  snapMarkerShown = false;
  lastPixel = POINT{0, 0};

  if (copy) {
    // The group opens before the duplicate is inserted, so that the insertion and the move of the
    // copy fall into one group. End closes it through groupOpen.
    StartActionGroup(GetResString(40166), __LINE__, __FILE__);
    groupOpen = 1;
    CBaseGraphic* duplicate = nullptr;
    if (CGraphic* part = moved->GetAsPart())
      duplicate = parts->InsertGraphicAfter(part, *part, true);
    else
      duplicate = moved->Copy(0, 0, 0, 0, 1);
    if (duplicate) {
      duplicate->UpdateEffects(0, 0);
      graphic = duplicate;
      // GetSnapPoints takes its bounds from startCopy, so it must describe the duplicate that
      // moves from now on and not the source.
      startCopy = *duplicate;
      parts->SelectGraphic(duplicate, false, false, 0, 0, 1, false, false);
    }
  }
  newOrigin = graphic->Org;

  dependants.RemoveAll();
  // The dependants are those of the graphic that really moves, the duplicate after a Ctrl press.
  // The list must be filled before the action is made, because the action copies it in its
  // constructor.
  graphic->GetAllDynDeps(dependants, 0, 0, 0);
  if (parts->m_bLayerBuffering) MarkLayersAboveMove(parts);

  char name[120];
  std::snprintf(name, sizeof name, GetResString(57348), graphic->Name);
  action = new CMoveAction(name, graphic, true, &dependants);

  graphic->MarkNoSoftShadow(0);
  graphic->SetEO2Bit26();
  PrepareForTransform(copy != 0, 0);
  parts->ShowHint(7050);
  TraceMsg("killing DrawFinal() timer");
}

void MOVER::MarkLayersAboveMove(CPartEditor* parts) {
  // The dependants count as moved too; a layer holding one of them changes during the drag just as
  // the graphic's own layer does.
  std::vector<CBaseGraphic*> moved{graphic};
  for (int i = 0; i < dependants.GetSize(); ++i) moved.push_back(dependants.GetAt(i));
  MarkStaticLayers(parts, moved);
}

void MOVER::ToggleSnapMarker() {
  // Inverting the same square twice restores the pixels, so this one call both shows and hides the
  // marker. Hide it before snapMarker changes, or the old square stays on the screen.
  editor->PatBltSquare(snapMarker, kSnapMarkerSide, DSTINVERT, true);
  snapMarkerShown = !snapMarkerShown;
}

void MOVER::SetGuide(const FPOINT& a, const FPOINT& b) {
  // Drawing a line again with R2_NOTXORPEN erases it, which needs the exact old end points. Only
  // one guide is held at a time, so a new one replaces the one before.
  if (guideShown) editor->DrawLineROP(guideStart, guideEnd, R2_NOTXORPEN);
  guideStart = a;
  guideEnd = b;
  editor->DrawLineROP(a, b, R2_NOTXORPEN);
  guideShown = true;
}

void MOVER::ClearGuide() {
  if (guideShown) editor->DrawLineROP(guideStart, guideEnd, R2_NOTXORPEN);
  guideShown = false;
}

int MOVER::GetSnapPoints(const FPOINT& origin, FPOINT points[20]) const {
  int n = 0;
  // Ten points are written in the plain case and seven more for the layout-bound case, 17 in all,
  // within the array of 20. The order counts, because SnapMove takes the points in turn and
  // prefers the earlier ones.
  points[n++] = origin;
  // The working copy's bounds, placed at the working origin.
  CBaseGraphic working = startCopy;
  // Only the local copy is placed at the origin asked for, so the live graphic is not disturbed by
  // a trial position.
  working.Org = origin;
  const FRECT r = working.GetRotatedBounds();
  const float cx = (r.left + r.right) / 2;
  const float cy = (r.top + r.bottom) / 2;
  points[n++] = FPOINT(r.left, r.bottom);
  points[n++] = FPOINT(r.left, r.top);
  points[n++] = FPOINT(r.right, r.top);
  points[n++] = FPOINT(r.right, r.bottom);
  points[n++] = FPOINT(cx, r.top);
  points[n++] = FPOINT(cx, r.bottom);
  points[n++] = FPOINT(r.right, cy);
  points[n++] = FPOINT(r.left, cy);
  points[n++] = FPOINT(cx, cy);
  if ((working.Type & (EO_TEXTLINE | EO_CHAR)) || (working.Type2 & kLayoutBoundSnapPoints)) {
    FPOINT corners[4] = {FPOINT(working.Actual.left, working.Actual.bottom),
                         FPOINT(working.Actual.left, working.Actual.top),
                         FPOINT(working.Actual.right, working.Actual.top),
                         FPOINT(working.Actual.right, working.Actual.bottom)};
    FRECT b;
    for (int i = 0; i < 4; ++i) {
      working.MapLocalToLayout(corners[i]);
      // The four mapped corners may be rotated, so the box is grown around them; the first corner
      // seeds it, since there is nothing valid to compare with before that.
      if (i == 0) b.InitLBRT(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
      b.left = std::fmin(b.left, corners[i].x);
      b.right = std::fmax(b.right, corners[i].x);
      b.bottom = std::fmin(b.bottom, corners[i].y);
      b.top = std::fmax(b.top, corners[i].y);
    }
    const float bx = (b.left + b.right) / 2;
    const float by = (b.top + b.bottom) / 2;
    points[n++] = FPOINT(bx, b.bottom);
    points[n++] = FPOINT(b.left, b.bottom);
    points[n++] = FPOINT(b.right, b.bottom);
    points[n++] = FPOINT(bx, b.top);
    points[n++] = FPOINT(b.left, b.top);
    points[n++] = FPOINT(b.right, b.top);
    points[n++] = FPOINT(bx, by);
  }
  return n;
}

// Tries each snap point of the graphic shifted by delta. The origin is changed only when the
// answer is true; on false the caller moves the graphic freely.
bool MOVER::SnapMove(FPOINT& origin, const FPOINT& delta, bool alt) {
  CPartEditor* parts = PartsOf(this);
  if (!parts) return false;
  FPOINT points[20];
  const int count = GetSnapPoints(origin, points);
  bool kept = false;
  FPOINT candidate = origin;
  for (int i = 0; i < count; ++i) {
    const FPOINT& q = points[i];
    FPOINT snapped = q;
    const int r = parts->SnapPointByOffset(snapped, q.x, q.y, delta.x, delta.y, nullptr);
    if (r != 0) {
      snapMarker = snapped;
      const FPOINT moved(origin.x + (snapped.x - q.x), origin.y + (snapped.y - q.y));
      // With both low bits set the snap is final and ends the search. Any other non-zero answer is
      // held as a candidate, the first one found, while later points may still give a final snap.
      if ((r & 3) == 3) {
        origin = moved;
        return true;
      }
      if (!kept) {
        candidate = moved;
        kept = true;
      }
      continue;
    }
    // Alignment with other graphics is tried only with Alt down and while no candidate is held, so
    // a snap found at an earlier point goes first.
    if (!alt || kept) continue;
    // The reach is set in pixels and converted to layout units, because the rectangles and points
    // below are in layout units.
    const float tolerance = parts->WindowToRealLength(kAlignPixels);
    for (const FRECT& rect : otherBounds) {
      // The test point already includes the pointer's delta, so an axis without a match simply
      // follows the pointer. With q.x 50, delta.x 7, an edge at 60 and tolerance 4, t.x goes from
      // 57 to 60 and the origin moves by 10.
      FPOINT t(q.x + delta.x, q.y + delta.y);
      const bool x = AlignAxis(t.x, rect.left, rect.right, (rect.left + rect.right) / 2, tolerance);
      const bool y = AlignAxis(t.y, rect.top, rect.bottom, (rect.top + rect.bottom) / 2, tolerance);
      if (!x && !y) continue;
      snapMarker = t;
      origin = FPOINT(origin.x + (t.x - q.x), origin.y + (t.y - q.y));
      // The guide is stretched to cover both the other graphic's rectangle and the aligned point,
      // so it visibly joins the two.
      const float low = std::fmin(rect.bottom, t.y), high = std::fmax(rect.top, t.y);
      const float left = std::fmin(rect.left, t.x), right = std::fmax(rect.right, t.x);
      if (x) SetGuide(FPOINT(t.x, low), FPOINT(t.x, high));
      if (y) SetGuide(FPOINT(left, t.y), FPOINT(right, t.y));
      return true;
    }
  }
  if (kept) origin = candidate;
  return kept;
}

void MOVER::Drag(WPARAM keys, LPARAM lParam) {
  // The casts to SHORT keep the sign: with the mouse captured, a pointer left of or above the
  // window gives negative coordinates, and the word 0xFFFE must read as -2.
  const POINT p{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
  // A repeated message for the same pixel is dropped. Zero stands for no pixel yet, so positions
  // with x or y at 0 are always processed.
  if ((lastPixel.x != 0 && lastPixel.y != 0) && lastPixel.x == p.x && lastPixel.y == p.y) return;
  lastPixel = p;
  const bool shift = (keys & MK_SHIFT) != 0;
  const FPOINT m = editor->WindowToReal(p.x, p.y);
  // Measured from grab, which moves only as far as the graphic does. If the pointer goes from 100
  // to 107 and a snap moves the graphic by 10, grab.x becomes 110, and a pointer at 108 next gives
  // -2.
  FPOINT delta(m.x - grab.x, m.y - grab.y);
  if (snapMarkerShown) ToggleSnapMarker();
  auto constrain = [&](FPOINT& d) {
    const float dx = m.x - start.x, dy = m.y - start.y;
    // The axis is chosen from the whole drag since the press, not from the last step, and the
    // other axis returns to its start. With start (0,0), grab (4,30) and pointer (6,50), the delta
    // becomes (-4,20).
    if (std::fabs(dy) >= std::fabs(dx))
      d.x = start.x - grab.x;
    else
      d.y = start.y - grab.y;
  };
  bool snapped = false;
  if (shift) {
    constrain(delta);
  } else {
    FPOINT origin = newOrigin;
    snapped = SnapMove(origin, delta, IsAltKeyDown());
    if (snapped) {
      SetMoverCursor(kCursorSnap);
      // The grab point advances by the snapped distance, not by the pointer's, so the gap between
      // pointer and graphic is kept for the next move.
      grab.x += origin.x - newOrigin.x;
      grab.y += origin.y - newOrigin.y;
      newOrigin = origin;
      TraceMsg("m_New.Org.x = %f", static_cast<double>(newOrigin.x));
      ToggleSnapMarker();
    }
  }
  if (!snapped) {
    ClearGuide();
    SetMoverCursor(kCursorMove);
    delta = FPOINT(m.x - grab.x, m.y - grab.y);
    if (shift) constrain(delta);
    grab.x += delta.x;
    grab.y += delta.y;
    newOrigin.x += delta.x;
    newOrigin.y += delta.y;
  }

  // Taken from the graphic's actual origin, so it is the distance still missing to the working
  // origin. The dependants get the same offset and keep their position relative to the graphic.
  const FPOINT offset(newOrigin.x - graphic->Org.x, newOrigin.y - graphic->Org.y);
  graphic->Translate(offset.x, offset.y, 0);
  for (int i = 0; i < dependants.GetSize(); ++i) {
    CBaseGraphic* d = dependants.GetAt(i);
    if (!d) continue;
    TraceMsg("Deps: Updating move with '%s'", d->Name);
    // The dependant lies outside the source's drawing area: its old and
    // its new place are repainted with it.
    d->Update(0, 0);
    d->Translate(offset.x, offset.y, 0);
    d->OnOffset(offset.x, offset.y);
    d->Update(0, 0);
  }
  graphic->OnOffset(offset.x, offset.y);
  if (CGroup* group = graphic->GetAsGroup()) group->NormalizeGroup(0);
  DrawNew(0, 0);
  if (CPartEditor* parts = PartsOf(this)) DrawSelInfo(*parts, graphic, graphic, false, true, 0);
}

void MOVER::End(WPARAM, LPARAM) {
  // The release and the destructor both lead here, and the work must be done once only.
  if (ended_) return;
  ended_ = true;
  busy = 1;
  // Releasing the capture sends WM_CAPTURECHANGED at once, so ended_ and busy are set before it; a
  // nested call of End then returns at the top.
  ReleaseCapture();
  TraceMsg("MOVER::End");
  if (CPartEditor* parts = PartsOf(this))
    if (CLayerList* layers = parts->GetLayerList()) layers->ClearMoveMarkers();
  ClearGuide();
  if (snapMarkerShown) ToggleSnapMarker();
  graphic->ClearPF3Flags(PF3_PREVIEWMODE);
  graphic->UnmarkNoSoftShadow();
  graphic->ClearEO2Bit26();
  // A release outside the work window ends the move where the pointer last
  // was inside it, as any other release.
  graphic->ClearForceXORDraw();
  graphic->ClearRegenFlag();
  graphic->ClearPendingDrawFlag();
  // The graphic is already at its new place, so its old bounds are found by taking the whole
  // offset off again: a left edge now at 120 after a move by 20 was at 100. The sign blank test
  // below needs the old bounds.
  const FPOINT offset(graphic->Org.x - startOrigin.x, graphic->Org.y - startOrigin.y);
  FRECT old = graphic->GetRotatedBounds();
  old.left -= offset.x;
  old.right -= offset.x;
  old.top -= offset.y;
  old.bottom -= offset.y;
  // The member is cleared before the commit, because the history takes the step over and the
  // destructor must not delete it.
  CMoveAction* step = action;
  action = nullptr;
  if (step) step->Commit();
  // A neon part's glass is made again at its new place.
  if (CGraphic* part = graphic->GetAsPart();
      part && part->IsNeon() && (offset.x != 0 || offset.y != 0))
    RegenNeonTubeAndInvalidate(part, 0);

  CPartEditor* parts = PartsOf(this);
  if (parts && graphic->GetAsPart() && (graphic->GetAsPart()->Flags3 & PF3_SIGNBLANK) &&
      (offset.x != 0 || offset.y != 0)) {
    void* position = nullptr;
    while (CGraphic* g = parts->GetNextGraphic(position)) {
      if (g == graphic) continue;
      const FRECT r = g->GetRotatedBounds();
      // Only parts strictly inside the blank's old bounds are carried. With a blank from 0 to 100,
      // a part from 1 to 50 can go along, but one that starts at 0 touches the edge and stays.
      if (!(r.left > old.left && r.right < old.right && r.bottom > old.bottom && r.top < old.top))
        continue;
      // Opened at the first carried part, so a blank with nothing on it makes no empty group.
      // After a Ctrl press the copy's group is still open and is used instead.
      if (!groupOpen) {
        StartActionGroup(GetResString(40167), __LINE__, __FILE__);
        groupOpen = 1;
      }
      // Made before the translate, since undo needs the part's placement from before it. The two
      // updates repaint the place it leaves and the place it reaches.
      auto* carried = new CVGAction(GetResString(40167), g, false, true);
      g->Update(0, 0);
      g->Translate(offset.x, offset.y, 0);
      g->Update(0, 0);
      carried->Commit();
    }
  }
  if (groupOpen) {
    StopActionGroup(__LINE__, __FILE__);
    groupOpen = 0;
  }
  DrawFinalEnd();
  // The repaint draws the marks of the current object again.
  if (parts) DrawSelInfo(*parts, graphic, graphic, true, false, 1);
}
