#include "effects/MakeContourStaticAction.h"

#include "bitmaps/blends/Blender.h"
#include "effects/DynContour.h"
#include "graphics/Graphic.h"
#include "graphics/base/GraphicFlags.h"

CMakeContourStaticAction::CMakeContourStaticAction(CGraphic* graphic)
    : CAction("Make Contour Static", __LINE__, __FILE__), graphic_(graphic) {
  if (!graphic_) return;
  if (graphic_->Blender) record_ = graphic_->Blender->DynContour;
  flags5_ = graphic_->Flags5;
  source_ = graphic_->SourceID;
  contourGroupId_ = graphic_->ContourGroupID;
  contourGroup_ = graphic_->ContourGroup;
  name_ = graphic_->Name;
}

CBaseGraphic* CMakeContourStaticAction::GetGraphic() { return graphic_; }

int CMakeContourStaticAction::Redo() {
  if (!graphic_) return ACTION_DONE;
  MakeDynContourStatic(graphic_);
  // It no longer belongs to its source and can be edited as any path.
  graphic_->SetSourceLinkId(0, 0);
  graphic_->SetEditable(true);
  return ACTION_DONE;
}

int CMakeContourStaticAction::Undo() {
  if (!graphic_) return ACTION_DONE;
  if (graphic_->Blender) graphic_->Blender->DynContour = record_;
  graphic_->ContourGroupID = contourGroupId_;
  graphic_->ContourGroup = contourGroup_;
  if (flags5_ & PF5_DYNCONTOUR_DEP) {
    graphic_->SourceID = source_;
    graphic_->Flags5 = flags5_;
    // The name it had: "Dynamic Contour", or "Dynamic Group Contour" for
    // the contour of a group, which the group's update looks for.
    graphic_->SetName(name_.c_str());
    graphic_->SetEditable(false);
  }
  return ACTION_DONE;
}
