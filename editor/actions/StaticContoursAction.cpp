/*
 * Turns an owner's dynamic contour into an independent cut path and back. The constructor performs
 * the change by calling Redo, and recording is left to the caller. No earlier values are stored:
 * both directions write fixed names, flags and lock states, and Undo rebuilds the source link from
 * the owner's LinkID.
 */
#include "editor/actions/StaticContoursAction.h"

#include "bitmaps/blends/Blender.h"
#include "effects/DynContour.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

namespace {

constexpr const char* kContourName = "Dynamic Contour";
constexpr const char* kCutPathName = "Contour Cut Path";

}  // namespace

CStaticContoursAction::CStaticContoursAction(CGraphic* owner, CGraphic* contour)
    : CAction("Make Static Contour", __LINE__, __FILE__), owner_(owner), contour_(contour) {
  Redo();
}

CBaseGraphic* CStaticContoursAction::GetGraphic() { return owner_; }

int CStaticContoursAction::Redo() {
  if (!owner_ || !contour_) return ACTION_DONE;
  contour_->SetName(kCutPathName);
  // The contour loses its dependant bit and source before the owner's setting is switched off
  // below, so by then it no longer counts as the owner's dependant.
  contour_->Flags5 &= ~PF5_DYNCONTOUR_DEP;
  contour_->SetSourceLinkId(0, 0);
  contour_->SetEditable(true);
  // The owner's contour goes off without a step of its own; the contour
  // graphic stays, now a cut path of its own.
  if (owner_->Blender)
    ApplyDynContourSettings(owner_, owner_->Blender->DynContour, false, false, false, kContourName);
  return ACTION_DONE;
}

int CStaticContoursAction::Undo() {
  if (!owner_ || !contour_) return ACTION_DONE;
  contour_->SetName(kContourName);
  // The dependant bit and source link are back in place before the owner's contour is switched on
  // again.
  contour_->Flags5 |= PF5_DYNCONTOUR_DEP;
  contour_->SetSourceLinkId(owner_->LinkID.Id1, owner_->LinkID.Id2);
  contour_->SetEditable(false);
  if (owner_->Blender)
    ApplyDynContourSettings(owner_, owner_->Blender->DynContour, true, false, false, kContourName);
  return ACTION_DONE;
}
