/*
 * Runs a handle drag from press to release. StartScaler attaches the operator to the editor and
 * calls Create, which opens the undo group, collects the dependants and snap targets and sets the
 * drawing flags for the drag. ScalerCallback then routes each event: a move snaps the pointer,
 * scales through the handle record and redraws at once or at idle time; a release goes to End,
 * which takes the flags back and commits or drops the undo step. The cursor, the handle record and
 * the request's accumulated factors carry the state from one step to the next.
 */
#include "tools/Scaler.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/WindowHelpers.h"
#include "core/logs/FunctionTimer.h"
#include "core/logs/Trace.h"
#include "core/undo/UndoGroups.h"
#include "editor/PartEditor.h"
#include "editor/guides/Guideline.h"
#include "editor/guides/ObjectSnap.h"
#include "editor/page/GrowLayoutToContents.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/EditTool.h"
#include "geometry/savec/LineIntersections.h"
#include "graphics/Graphic.h"
#include "layers/LayerList.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "platform/windows/Timers.h"
#include "platform/windows/WinMessages.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"
#include "tools/MoveAction.h"
#include "tools/PlacementChange.h"
#include "tools/ScaleIdleHandler.h"
#include "tools/ScalerInternals.h"
#include "tools/StaticLayers.h"
#include "ui/toolbars/Notifier.h"

bool scaler_internals::g_scaling = false;

using scaler_internals::g_scaling;

namespace {

// Set by Create and cleared by End, but only if it still names the ending scaler, so a newer one
// is not lost.
SCALER* g_current = nullptr;

constexpr DWORD kOptionNoImmediateRedraw = 1;
constexpr DWORD kOptionHide = 2;
constexpr DWORD kFreeScaleBit = 0x1000000;
constexpr float kSnapPixels = 10.0f;

bool AutoZoomOut() { return Globals.TextAutoZoomOut != 0; }


}  // namespace

SCALER* SCALER::Current() { return g_current; }
DIREDITOP* StartScaler(CPartEditor* editor, CBaseGraphic* graphic, int handleCode, WPARAM keyState,
                       bool freeMode, DWORD options) {
  if (!editor || !graphic) return nullptr;
  auto* scaler = new SCALER;
  // This must come before Create, which uses the operator's graphic without being given it.
  BeginDirectEditOp(scaler, &ScalerCallback, editor, graphic);
  scaler->Create(editor, handleCode, keyState, freeMode, options);
  return scaler;
}

LRESULT ScalerCallback(DIREDITOP* op, CGraphicsEditor*, UINT event, WPARAM keyState,
                       LPARAM point) {
  auto* scaler = static_cast<SCALER*>(op);
  switch (event) {
    case 1:
      scaler->Update(keyState, point);
      return 1;
    case 2:
      scaler->End(keyState, point);
      return 1;
    case 3:
      scaler->ResetSideScale();
      return 1;
    default:
      return 0;
  }
}

SCALER::~SCALER() {
  // A scale ended without a release keeps what the drag did, as one step.
  if (!ended_ && CBaseGraphic::IsValidPtr(graphic)) End(0, 0);
  // End leaves this null after committing or deleting the step, so something is freed here only
  // when End did not get that far, as when the graphic was no longer valid.
  delete action;
}

void SCALER::Create(CPartEditor* editor_, int handleCode, WPARAM keyState, bool freeMode,
                    DWORD optionWord) {
  CFunctionTimer timer("SCALER::Create", "");
  parts = editor_;
  g_current = this;
  options = optionWord;

  std::string label;
  CBaseGraphic::GetShortLabel(graphic, label);
  char name[360];
  // A long label is cut so that the name fits in the buffer.
  std::snprintf(name, sizeof name, GetResString(50208), label.c_str());
  StartActionGroup(name, __LINE__, __FILE__);
  groupOpen_ = true;

  dependants.RemoveAll();
  graphic->GetAllDynDeps(dependants, 0, 0, 0);
  // The step is made before the first scaling, and with the dependants, because they move along
  // with the graphic.
  action = new CMoveAction(name, graphic, true, &dependants);

  std::vector<CBaseGraphic*> dragged{graphic};
  for (int i = 0; i < dependants.GetSize(); ++i) dragged.push_back(dependants.GetAt(i));
  MarkStaticLayers(parts, dragged);

  viewEnclosed = parts->ViewEnclosesGraphic(graphic, 0) ? 1 : 0;
  // Both start at the graphic's origin, not at the pointer, so the first Update measures its delta
  // from there.
  cursor = lastCursor = graphic->Org;
  zoom.Init(parts);
  startView = parts->GetViewRect();
  GetAllBounds(parts, snapTargets, graphic);

  const bool free = freeMode || (graphic->Type2 & kFreeScaleBit);
  handle.Init(graphic, handleCode, (graphic->Type & EO_CENTERED) != 0,
              static_cast<int>(keyState), free);
  RegisterScaleIdleHandler();

  // The regeneration flag, the soft shadow mark and g_scaling last for the drag; End takes back
  // all three, so a new one set here needs its counterpart there.
  graphic->SetEO2Flags(EO2_FAST_FULL_REGEN, true);
  graphic->MarkNoSoftShadow(1);
  PrepareForTransform(graphic->HasLinkedObject(), 0);
  if (parts->m_bLayerBuffering) parts->DBUpdate(0x10000, nullptr);
  g_scaling = true;
  if (handle.cursor) SetCursor(handle.cursor);
  parts->ShowHint(7051);
}

// Tries the targets in order and stops at the first that takes the point. A snap line alone would
// pull the point off the handles' line, so the result is moved to where the two lines cross.
bool SCALER::SnapToObjects(FPOINT& point) {
  FPOINT from, to;
  graphic->GetHandlePoint(from, handle.opposite);
  graphic->GetHandlePoint(to, handle.handle);
  LINESEG lines[2];
  const float tolerance = parts->WindowToRealLength(kSnapPixels);
  FPOINT candidate = point;
  bool snapped = false;
  for (const FRECT& target : snapTargets) {
    // Each target starts from the unsnapped point, so a failed try cannot shift the next one.
    candidate = point;
    if (SnapToRect(candidate, lines, candidate.x, candidate.y, target, tolerance)) {
      TraceMsg("snapped!");
      snapped = true;
      break;
    }
  }
  point = candidate;
  if (IsLineSet(lines[0])) snapLine.Show(parts, lines[0]);
  if (IsLineSet(lines[1])) snapLine.Show(parts, lines[1]);
  if (!IsLineSet(lines[0]) && !IsLineSet(lines[1])) snapLine.Erase(parts);
  FPOINT crossing;
  // With the opposite handle at (0, 0), the dragged one at (4, 2) and a vertical snap line at x =
  // 6, the point becomes (6, 3). When both lines are set and both cross, the second crossing wins.
  if (IsLineSet(lines[0]) && IntersectInfiniteLines(from, to, lines[0].start, lines[0].end, crossing))
    point = crossing;
  if (IsLineSet(lines[1]) && IntersectInfiniteLines(from, to, lines[1].start, lines[1].end, crossing))
    point = crossing;
  return snapped;
}

void SCALER::ZoomIfNeeded(int mouseX, int mouseY) {
  // Zooms only if the whole graphic was in view at the start; a drag begun on a partly hidden
  // graphic leaves the view alone.
  if (!parts->ViewEnclosesGraphic(graphic, 10) && viewEnclosed && AutoZoomOut()) {
    zoom.Follow(mouseX, mouseY, graphic, true);
    TraceMsg("Zooming to include");
  } else {
    TraceMsg("No tv");
  }
}

void SCALER::RedrawStep(WPARAM keyState) {
  // The early return also skips the selection marks and OnMoved; IdleUpdate does them later.
  if ((keyState & MK_CONTROL) || handle.freeMode) {
    TriggerScaleIdleUpdate();
    return;
  }
  DrawSelInfo(*parts, graphic, graphic, false, true, 0);
  graphic->OnMoved();
  if (!HasOption(kOptionNoImmediateRedraw)) DrawNew(0, 0);
}

void SCALER::Update(WPARAM keyState, LPARAM lParam) {
  if (HasOption(kOptionHide)) graphic->SetNoDraw(1);
  // The casts to SHORT keep the sign: a captured mouse left of the window sends 0xFFFF for -1,
  // which would otherwise read as 65535.
  const int mx = static_cast<SHORT>(LOWORD(lParam)), my = static_cast<SHORT>(HIWORD(lParam));
  const FPOINT old = cursor;
  FPOINT next = parts->WindowToReal(mx, my);
  // A non-finite cursor would spoil the delta and the snapping, so it restarts at the pointer.
  if (!std::isfinite(cursor.x)) cursor.x = next.x;
  if (!std::isfinite(cursor.y)) cursor.y = next.y;
  const FPOINT delta(next.x - cursor.x, next.y - cursor.y);

  int snap = 0;
  Guideline guides[2];
  guides[0].flags = 0xFFFFFFFF;  // unchanged unless a guide snapped
  if (!(keyState & MK_CONTROL)) {
    FPOINT moved = cursor;
    FPOINT snapped = cursor;
    snap = parts->SnapPoint(moved, snapped, old.x, old.y, delta.x, delta.y, guides);
    if (snap != 0) {
      next = snapped;
      TraceMsg("SCALER::Update - snapped - delta %.4f,%.4f, NewCsr %.4f,%.4f",
               static_cast<double>(delta.x), static_cast<double>(delta.y),
               static_cast<double>(next.x), static_cast<double>(next.y));
      FPOINT from, to;
      graphic->GetHandlePoint(from, handle.opposite);
      graphic->GetHandlePoint(to, handle.handle);
      snapLine.Erase(parts);
      // A guide is a point and an angle, so a second point is set one unit along it: (2, 5) at
      // angle 0 gives (3, 5). The crossing keeps the drag on the handles' line; if there is none,
      // the snapped point stands.
      if (guides[0].flags != 0xFFFFFFFF) {
        const FPOINT a(guides[0].x, guides[0].y);
        const FPOINT b(static_cast<float>(a.x + std::cos(guides[0].angle)),
                       static_cast<float>(a.y + std::sin(guides[0].angle)));
        FPOINT crossing;
        if (IntersectInfiniteLines(from, to, a, b, crossing)) next = crossing;
      }
    }
  }
  if (snap == 0) {
    // Object snapping is tried only when no guide or grid took the point. In every other case a
    // line left by an earlier step has to go.
    if (!handle.freeMode && IsAltKeyDown()) {
      SnapToObjects(next);
    } else {
      snapLine.Erase(parts);
      if (handle.cursor) SetCursor(handle.cursor);
    }
  }

  cursor = next;
  if (cursor != old) {
    const DWORD started = GetTickCount();
    // The result is not used: the zoom check and the redraw follow even when the step had no valid
    // factor.
    handle.ScaleTo(cursor.x, cursor.y);
    ZoomIfNeeded(mx, my);
    RedrawStep(keyState);
    // The unsigned subtraction stays right when GetTickCount wraps around to 0.
    graphic->DrawTime = static_cast<LONG>(GetTickCount() - started);
  }
  lastCursor = cursor;
}

// Repeats a step without a mouse event, so it starts from the stored cursor. If snapping leaves
// that at lastCursor, the request counts as handled and nothing is scaled.
int SCALER::DoRequest(DWORD code) {
  if (code != 9) return 0;
  FPOINT next = cursor;
  SnapToObjects(next);
  cursor = next;
  if (cursor == lastCursor) return 1;
  const DWORD started = GetTickCount();
  handle.ScaleTo(cursor.x, cursor.y);
  if (!parts->ViewEnclosesGraphic(graphic, 10) && viewEnclosed && AutoZoomOut()) {
    parts->ZoomToGraphic(graphic, 0.05f, true);
    TraceMsg("Zooming to include");
  } else {
    TraceMsg("No tv");
  }
  // No keys are passed, so only free mode defers this redraw.
  RedrawStep(0);
  graphic->DrawTime = static_cast<LONG>(GetTickCount() - started);
  return 1;
}

void SCALER::OnFullUpdate(int flag) {
  // Only codes 5 to 12 have side set; corner drags skip the base's full update.
  if (handle.side) DIREDITOP::OnFullUpdate(flag);
}

void SCALER::ResetSideScale() {
  if (!handle.side) return;
  ScaleRequest& r = handle.request;
  if (graphic->GetAsGroup()) {
    // A group folds every step into its members and keeps factors of 1:
    // the drag's change is scaled back instead, about the same anchor.
    const float back = (r.HandleType == 5 || r.HandleType == 6) ? r.HorzFactor : r.UniformFactor;
    if (back != 0) graphic->Scale(1 / back, 1 / back, r);
    // Set after Scale, which accumulates into the same request; with both at 1, a second reset
    // does not take the change back twice.
    r.UniformFactor = 1.0f;
    r.HorzFactor = 1.0f;
    DrawNew(0, 0);
    return;
  }
  graphic->xScale = 1.0f;
  if (r.UniformFactor != 0) graphic->scale /= r.UniformFactor;
  r.UniformFactor = 1.0f;
  r.HorzFactor = 1.0f;
  DrawNew(0, 0);
}

void SCALER::IdleUpdate() {
  TraceMsg("IdleUpdate");
  DrawSelInfo(*parts, graphic, graphic, false, true, 0);
  graphic->OnMoved();
  // A big graphic gets only its marks here; End draws it in full.
  if (!handle.big && !HasOption(kOptionNoImmediateRedraw)) DrawNew(0, 0);
}

void SCALER::End(WPARAM, LPARAM) {
  if (ended_) return;
  // Set before ReleaseCapture, which sends WM_CAPTURECHANGED at once: an End reached from there
  // returns straight away.
  ended_ = true;
  CFunctionTimer timer("SCALER::End", "");
  // From here on a pending idle pass finds no scaler and does nothing.
  if (g_current == this) g_current = nullptr;
  g_scaling = false;
  if (CLayerList* layers = parts->GetLayerList()) layers->ClearMoveMarkers();
  busy = 1;
  ReleaseCapture();
  snapLine.Erase(parts);

  // Holds for the rest of End; the same bit is cleared just before the final marks are drawn.
  graphic->SetFlag(7, 0x80000000, true);
  if (handle.big) {
    handle.big = 0;
    // The factors are relative, so this step is close to 1 when the handle already reaches the
    // cursor.
    handle.ScaleTo(cursor.x, cursor.y);
    graphic->OnMoved();
  }
  graphic->SetPF3Flags(0x2000000, false);
  graphic->SetEO2Flags(EO2_FAST_FULL_REGEN, false);
  graphic->ClearForceXORDraw();
  graphic->ClearNoDraw(1);
  // The owning group's bounds follow the change (a group of its own).
  if (CBaseGraphic* owner = graphic->GetAsGroup() ? graphic : graphic->OwnerGroup)
    owner->RecalcGroup(false);
  if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, false);
  graphic->ClearRegenFlag();
  graphic->ClearPendingDrawFlag();
  graphic->UnmarkNoSoftShadow();

  // Compared with the copy from the start, so a drag out and back to the same placement counts as
  // no change.
  const bool changed = PlacementChanged(*graphic, startCopy);
  CMoveAction* step = action;
  // Emptied so that the destructor does not delete a step already committed or deleted here.
  action = nullptr;
  if (changed) {
    graphic->OnScale(1);
    graphic->Update(0x80080, 0);
    // The dependants followed the graphic: the area it covered at the
    // start is drawn again.
    CGraphic* dependant = nullptr;
    if (graphic->FindFirstDependant(&dependant)) graphic->InvalidateBounds(parts, &bounds);
    if (step) step->Commit();
    // Past the page's right or top edge the page grows, and the layout is
    // drawn again.
    GrowLayoutToContents(*parts);
  } else {
    // A drag that changed nothing records nothing.
    delete step;
  }
  if (groupOpen_) {
    // Closed only after the commit and the page growth, so both fall into the group that Create
    // opened.
    StopActionGroup(__LINE__, __FILE__, false);
    groupOpen_ = false;
  }
  DrawFinalEnd();
  if (changed) {
    graphic->v_SaveStateToAS_Quick();
    for (int i = 0; i < dependants.GetSize(); ++i)
      if (CBaseGraphic* d = dependants.GetAt(i)) d->v_SaveStateToAS_Quick();
  }
  graphic->SetFlag(7, 0x80000000, false);
  DrawSelInfo(*parts, graphic, graphic, true, false, 1);
}
