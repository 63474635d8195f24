/*
 * Turns the pointer's direction from the opposite side handle into a shear angle. Begin stores the
 * starting shear and creates the undo step, Move sets the angle, Reset clears it on alternate
 * presses, and Finish settles the step once. A part takes the angle as it is, while a group is
 * changed by differences from the stored shear, so that field must match what has been applied so
 * far.
 */
#include "tools/ShearScaler.h"

#include <cstdio>
#include <string>

#include "core/GeomConstants.h"
#include "core/logs/Trace.h"
#include "editor/PartEditor.h"
#include "editor/selection/SelectionMarks.h"
#include "editor/tools/EditTool.h"
#include "geometry/curves/Angles.h"
#include "graphics/Graphic.h"
#include "graphics/actions/VGAction.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/NormalizeGrp.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/FocusCapture.h"
#include "services/resources/ResourceCursors.h"
#include "services/settings/GlobalSettings.h"
#include "tools/PlacementChange.h"
#include "ui/toolbars/Notifier.h"

namespace {
constexpr unsigned kShearCursor = 232;

void ShowShearCursor() {
  HCURSOR cursor = LoadResCursor(kShearCursor);
  if (cursor) SetCursor(cursor);
}
}  // namespace

DIREDITOP* StartShearScaler(CPartEditor* editor, CBaseGraphic* graphic, int handleCode) {
  if (!editor || !graphic) return nullptr;
  auto* op = new SHEARSCALER;
  BeginDirectEditOp(op, &ShearScalerCallback, editor, graphic);
  op->Begin(editor, handleCode);
  return op;
}

LRESULT ShearScalerCallback(DIREDITOP* op, CGraphicsEditor*, UINT event, WPARAM keyState,
                            LPARAM point) {
  auto* shear = static_cast<SHEARSCALER*>(op);
  switch (event) {
    case 1:
      shear->Move(keyState, point);
      return 1;
    case 2:
      shear->Finish(keyState, point);
      return 1;
    case 3:
      shear->Reset();
      return 1;
    default:
      return 0;
  }
}

SHEARSCALER::~SHEARSCALER() {
  // The graphic may be gone by now, and Finish would use it.
  if (!ended_ && CBaseGraphic::IsValidPtr(graphic)) Finish(0, 0);
  delete action;
}

void SHEARSCALER::Begin(CPartEditor* editor_, int code) {
  parts = editor_;
  viewEnclosed = parts->ViewEnclosesGraphic(graphic, 0) ? 1 : 0;
  // Any code but 5 is treated as the right side.
  handleCode = static_cast<WORD>(code == 5 ? 5 : 6);
  shear = graphic->Shear;
  std::string label;
  CBaseGraphic::GetShortLabel(graphic, label);
  char name[360];
  std::snprintf(name, sizeof name, "Shear '%s'", label.c_str());
  action = new CVGAction(name, graphic, true, true);
  PrepareForTransform(false, 0);
  ShowShearCursor();
  parts->ShowHint(7207);
}

void SHEARSCALER::Move(WPARAM, LPARAM lParam) {
  EmptyHook();
  cursor = parts->WindowToReal(static_cast<SHORT>(LOWORD(lParam)),
                               static_cast<SHORT>(HIWORD(lParam)));
  ShowShearCursor();
  if (!parts->ViewEnclosesGraphic(graphic, 0) && viewEnclosed && Globals.TextAutoZoomOut) {
    TraceMsg("Zooming to include");
    // Keeps the graphic out of the repaint that UpdateNow forces; DrawNew shows it below with its
    // new shear.
    graphic->SetNoDraw(1);
    parts->ZoomToGraphic(graphic, 0.05f, true);
    parts->UpdateNow();
    graphic->ClearNoDraw(1);
  } else {
    TraceMsg("No tv");
  }
  // A group folds each change into its members and keeps no shear of its
  // own: it is measured on its frame at the start and changed by the
  // difference.
  CGroup* group = graphic->GetAsGroup();
  const CBaseGraphic& frame = group ? startCopy : *graphic;
  const FPOINT right = frame.GetAnchorMR();
  const FPOINT left = frame.GetAnchorML();
  // With no rotation, the left middle at (0, 0) and the pointer at (10, 10), handle 6 gives kPi /
  // 4. For handle 5 the line runs from right to left, so half a turn is added to the rotation to
  // make an unsheared graphic measure 0.
  const double wanted =
      handleCode == 5 ? AngleDifference(right.AngleTo(cursor), AddAngles(frame.Rotation, kPi))
                      : AngleDifference(left.AngleTo(cursor), frame.Rotation);
  if (group) {
    // Only the change is added: a wanted 0.3 after a stored 0.2 adds 0.1. Adding the full angle at
    // each move would pile up in the members.
    graphic->Shear = static_cast<float>(graphic->Shear + AngleDifference(wanted, shear));
    NormalizeGrp(graphic, 0);
  } else {
    graphic->Shear = static_cast<float>(wanted);
  }
  // Stored only now, because the group's difference above needs the previous value.
  shear = wanted;
  DrawSelInfo(*parts, graphic, graphic, false, true, 0);
  graphic->OnTransformB(0);
  DrawNew(0, 0);
}

void SHEARSCALER::Reset() {
  // The first press clears the shear, the second only redraws, the third clears again.
  const bool wasClear = !resetToggle;
  resetToggle = !resetToggle;
  if (wasClear) {
    ShowShearCursor();
    // A group takes back the amount the drag has stored; a part goes straight to 0, losing any
    // shear it had before the drag.
    graphic->Shear = graphic->GetAsGroup() ? static_cast<float>(graphic->Shear - shear) : 0.0f;
    shear = 0;
    NormalizeGrp(graphic, 0);
  }
  DrawNew(0, 0);
  DrawSelInfo(*parts, graphic, graphic, false, true, 0);
}

void SHEARSCALER::Finish(WPARAM, LPARAM) {
  if (ended_) return;
  // Set before the capture is released, so a nested call or the destructor does not finish twice.
  ended_ = true;
  busy = 1;
  ReleaseCapture();
  if (CEditTool* tool = parts->GetTool()) tool->UpdatePropBar();
  graphic->ClearRegenFlag();
  graphic->ClearPendingDrawFlag();
  GetPostEditNotifier().NotifyList(reinterpret_cast<LPARAM>(graphic), nullptr, false, false);
  CommitOrDiscard(action, graphic, startCopy);
  DrawFinalEnd();
}
