// Mirroring a part about its centre or about an axis rectangle.
#include <algorithm>
#include <memory>

#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/BaseGraphic.h"
#include "led/modules/LEDModule.h"
#include "led/stats/LEDLetterQueries.h"

namespace {

// The image turned over in place, across its middle column and/or row.
void FlipImage(CLeadBitmap& bitmap, bool horizontal, bool vertical) {
  // Pixels are swapped in pairs and each loop stops at half the size, since going on would swap
  // them back. At width 5, columns 0 and 1 trade with 4 and 3, and column 2 stays.
  const int w = bitmap.GetWidth();
  const int h = bitmap.GetHeight();
  if (horizontal)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w / 2; ++x) {
        const unsigned a = bitmap.GetPixel(x, y);
        bitmap.SetPixel(x, y, bitmap.GetPixel(w - 1 - x, y));
        bitmap.SetPixel(w - 1 - x, y, a);
      }
  if (vertical)
    for (int y = 0; y < h / 2; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned a = bitmap.GetPixel(x, y);
        bitmap.SetPixel(x, y, bitmap.GetPixel(x, h - 1 - y));
        bitmap.SetPixel(x, h - 1 - y, a);
      }
}

}  // namespace

void CBaseGraphic::Mirror(bool horizontal, bool vertical, const FRECT* axis, bool undo,
                          bool update) {
  CGraphic* part = GetAsPart();
  if (!part || (!horizontal && !vertical)) return;
  std::unique_ptr<COVDeepAction> action;
  // The action is made before the first change to the part, and the early return above leaves none
  // behind.
  if (undo) action = std::make_unique<COVDeepAction>("Mirror", part, false, 0, __LINE__, __FILE__);
  // The centre is taken before the outline changes; without an axis the part is put back on it at
  // the end.
  FPOINT target = GetCenterPoint();
  if (axis) {
    // Only the middle of the rectangle matters, not its size. With left 0 and right 10 the axis
    // lies at 5, so a centre at x 3 goes to 7.
    const float cx = (axis->left + axis->right) / 2;
    const float cy = (axis->top + axis->bottom) / 2;
    if (horizontal) target.x = 2 * cx - target.x;
    if (vertical) target.y = 2 * cy - target.y;
  }
  if (part->Vecs) {
    // The outline is turned over about the middle of Actual, in the part's own units; the move to
    // the target is left to MoveCenterTo.
    part->Vecs->Mirror((Actual.left + Actual.right) / 2, (Actual.top + Actual.bottom) / 2,
                       horizontal, vertical);
    // A mirrored loop runs the other way round: reversed, it keeps its
    // winding.
    part->ReverseAllLoops();
  }
  Rotation = -Rotation;
  Italic = -Italic;
  if (axis && update) part->Update(0, 0);
  MoveCenterTo(target);
  if (part->NeedsTransparency(0) && part->Blender && part->Blender->GetLeadBitmap())
    FlipImage(*part->Blender->GetLeadBitmap(), horizontal, vertical);
  if (CBlender* blend = part->Blender) {
    if (blend->Kind != 0) blend->MirrorColorNodes(horizontal, vertical);
    if (blend->Type != 0 || (part->NeedsTransparency(0) && blend->Transparency != 0))
      blend->MirrorTransNodes(horizontal, vertical);
  }
  // The modules of an LED letter are turned over about its centre, which
  // they moved with, each facing the mirrored way.
  if (HasEmptyLEDRuns(part)) {
    // Read again after MoveCenterTo, because the modules are reflected about the new centre, not
    // the old one.
    const FPOINT centre = GetCenterPoint();
    for (CLEDModule* module : CGraphic::BuildModuleListOfGraphic(part)) {
      FPOINT at = module->GetCenter();
      double heading = module->GetAngle();
      if (horizontal) {
        at.x = 2 * centre.x - at.x;
        // Taking the heading from a half turn reverses its x direction and keeps y: 0 becomes kPi,
        // while kPi / 2 stays. The vertical case negates it, which reverses y alone.
        heading = kPi - heading;
      }
      if (vertical) {
        at.y = 2 * centre.y - at.y;
        heading = -heading;
      }
      module->x = at.x;
      module->y = at.y;
      module->SetAngle(heading);
      // Runs once the new position and angle are both set, as the geometry is to follow them.
      module->UpdateGeometry(part->scale);
    }
  }
  part->OnVectorPathChanged(1);
  part->FlagRegen(0, 0, 0, 0);
  if (update) part->Update(0, 0);
  // release() takes the action from the unique_ptr, which would otherwise delete it on return,
  // after the commit.
  if (action) action.release()->Commit();
}
