/*
 * Turns a graphic around a fixed pivot while the pointer is dragged. Begin sets the pivot, the
 * reference angle and the undo action; Track and SnapTo90 each turn the graphic by the difference
 * between the current and the last angle, through TurnBy. The angles are in radians and are
 * converted to degrees only for the info bar. End commits or drops the undo step, and the
 * destructor calls it when no release came.
 */
#include "tools/Rotator.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/GeomConstants.h"
#include "core/Units.h"
#include "editor/PartEditor.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/Angles.h"
#include "geometry/curves/Lines.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/groups/NormalizeGrp.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "render/DrawingEngineSelection.h"
#include "services/resources/ResourceCursors.h"
#include "services/resources/ResourceStrings.h"
#include "tools/PlacementChange.h"
#include "ui/controls/InfoBarCtrl.h"
#include "ui/toolbars/Notifier.h"

namespace {
constexpr unsigned kRotateCursor = 25;
constexpr int kPivotMarkSide = 10;

void ShowRotateCursor() {
  HCURSOR cursor = LoadResCursor(kRotateCursor);
  if (cursor) SetCursor(cursor);
}
}  // namespace

double SnapAngleTo90(double angle, double baseDegrees) { return QuadrantAngle(angle, baseDegrees); }

DIREDITOP* StartRotator(CPartEditor* editor, CBaseGraphic* graphic) {
  if (!editor || !graphic) return nullptr;
  auto* rotator = new ROTATOR;
  BeginDirectEditOp(rotator, &RotatorCallback, editor, graphic);
  rotator->Begin(editor);
  return rotator;
}

LRESULT RotatorCallback(DIREDITOP* op, CGraphicsEditor*, UINT event, WPARAM keyState,
                        LPARAM point) {
  auto* rotator = static_cast<ROTATOR*>(op);
  switch (event) {
    case 1:
      rotator->Track(keyState, point);
      return 1;
    case 2:
      rotator->End(keyState, point);
      return 1;
    case 3:
      rotator->SnapTo90();
      return 1;
    default:
      return 0;
  }
}

ROTATOR::~ROTATOR() {
  // End leaves action null, so the delete that follows has an effect only when End did not run.
  if (!ended_ && CBaseGraphic::IsValidPtr(graphic)) End(0, 0);
  delete action;
}

void ROTATOR::Begin(CPartEditor* editor_) {
  parts = editor_;
  // The diagonals of the box cross at its centre. The pivot is worked out once and kept, so it
  // does not drift as the graphic turns.
  pivot = LineIntersection(graphic->GetAnchorLL(), graphic->GetAnchorUR(), graphic->GetAnchorUL(),
                           graphic->GetAnchorLR());
  frozen = 0;
  centre = graphic->GetCenter(false);
  // The reference is the direction of the handle, not of the pointer, so the first Track also
  // takes up the small gap between the two.
  currentAngle = lastAngle = pivot.AngleTo(graphic->GetAnchorLM());
  parts->PatBltSquare(pivot, kPivotMarkSide, DSTINVERT, true);
  startRotation = graphic->Rotation;
  accumulated = 0;
  std::string label;
  CBaseGraphic::GetShortLabel(graphic, label);
  char name[360];
  std::snprintf(name, sizeof name, "Rotate '%s'", label.c_str());
  // Made before the first turn, because it has to hold the placement that undo goes back to.
  action = new CVGAction(name, graphic, true, true);
  // The handle test erased the selection marks before it started the
  // rotation; they come back with the repaint at the end.
  PrepareForTransform(graphic->HasFeather() ||
                          (!IsAGG2DrawingEngine() && graphic->NeedsTransparency(0)),
                      0);
  ShowRotateCursor();
  parts->ShowHint(7054);
  graphic->MarkNoSoftShadow(2);
}

void ROTATOR::TurnBy(double angle) {
  // Both parts are needed: the origin travels around the pivot and the rotation grows by the same
  // angle. With the rotation alone, the graphic would turn about its own origin. A half turn about
  // (10,10) takes an origin at (4,10) to (16,10).
  FPOINT origin = graphic->Org;
  origin.RotateAround(pivot, angle);
  graphic->Org = origin;
  accumulated = AddAngles(accumulated, angle);
  graphic->Rotation = static_cast<float>(AddAngles(graphic->Rotation, angle));
}

void ROTATOR::ShowAngle() {
  char text[120];
  std::snprintf(text, sizeof text, GetResString(7759),
                FormatUnitsInSlot(accumulated * kRadToDeg, 1, false));
  SetInfoBarField(nullptr, text);
}

void ROTATOR::Track(WPARAM, LPARAM lParam) {
  // After a snap, pointer moves are ignored until the next Ctrl clears the flag.
  if (frozen) return;
  ShowRotateCursor();
  const FPOINT p = parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)),
                                       static_cast<SHORT>(HIWORD(lParam)));
  currentAngle = pivot.AngleTo(p);
  // Each step counts from the previous pointer angle: 10, 25 and then 20 degrees give turns of 15
  // and -5.
  step = AngleDifference(currentAngle, lastAngle);
  lastAngle = currentAngle;
  TurnBy(step);
  graphic->OnEditDone(0);
  DrawNew(0, 0);
  ShowAngle();
}

void ROTATOR::SnapTo90() {
  if (frozen) {
    frozen = 0;
    return;
  }
  EmptyHook();
  // The direction from pivot to pointer is snapped, not the rotation itself. With the last angle
  // at 300 degrees, which lies in the quadrant around 270, the graphic turns back by 30.
  currentAngle = SnapAngleTo90(currentAngle, 45);
  step = AngleDifference(currentAngle, lastAngle);
  lastAngle = currentAngle;
  TurnBy(step);
  // Sums of float angles rarely end at exactly 0, so a remainder below 0.001 radians is cleared.
  if (std::fabs(graphic->Rotation) < 0.001f) graphic->Rotation = 0;
  // A turn that ends a hair below a full turn is a turn of 0 too.
  if (std::fabs(graphic->Rotation - kTwoPi) < 0.001) graphic->Rotation = 0;
  NormalizeGrp(graphic, 0);
  DrawNew(0, 0);
  // Measured again from the handle at its snapped place, so the first move after unfreezing does
  // not add the snap a second time.
  currentAngle = lastAngle = pivot.AngleTo(graphic->GetAnchorLM());
  startRotation = graphic->Rotation;
  // The info bar shows the graphic's rotation at the snap.
  accumulated = graphic->Rotation;
  if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  ShowAngle();
  // The rotation was put here only for ShowAngle; the count of the turn starts again from the
  // snap.
  accumulated = 0;
  DrawFinalEnd();
  frozen = 1;
}

void ROTATOR::End(WPARAM, LPARAM) {
  if (ended_) return;
  ended_ = true;
  busy = 1;
  ReleaseCapture();
  if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  graphic->SetPendingDrawFlag();
  GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, false);
  // Compared with startCopy, so a drag that ends at its starting placement leaves no undo step.
  CommitOrDiscard(action, graphic, startCopy);
  graphic->UnmarkNoSoftShadow();
  graphic->OnEditDone(1);
  graphic->Update(128, 0);
  graphic->UpdateEffectsDefault();
  DrawFinalEnd();
}
