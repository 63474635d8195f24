// Group commands that work on one group: aligning its children, telling
// an image-and-shape pair and making it a photomask.
#include "bitmaps/LeadBitmap.h"
#include "bitmaps/blends/Blender.h"
#include "core/undo/ActionGroupScope.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupChangeAction.h"
#include "graphics/host/EditorLink.h"
#include "services/resources/ResourceStrings.h"

namespace {

// "Photomask".
constexpr unsigned kStrPhotomask = 40090;
constexpr DWORD kUpdatePhotomask = 0x400;
// The effect extents the image's size on the screen is read with.
constexpr DWORD kEffectRectFlags = 6;
// The margin by which a photomask's image outgrows its shape.
constexpr float kPhotomaskMargin = 1.01f;

// How far the graphic's box must move so that its left edge (0), centre
// (1) or right edge (2) lies on the rectangle's.
float AlignOffset(const FRECT& box, const FRECT& r, int alignment) {
  switch (alignment) {
    case 1:
      return (r.left + r.right) / 2 - (box.left + box.right) / 2;
    case 2:
      return r.right - box.right;
    default:
      return r.left - box.left;
  }
}

}  // namespace

void CGroup::Align(int alignment, const FRECT* rect) {
  CActionGroupScope scope("Align", __LINE__, __FILE__);
  CGroupChangeAction::Record("Align", this);
  NormalizeGroup(0);
  const FRECT r = rect ? *rect : GetRotatedBounds();
  RebuildChildren(true);
  for (CBaseGraphic* child : GetChildren()) {
    if (CGroup* g = child->GetAsGroup()) {
      g->RecalcBounds(true, true, false, true, false);
      g->Translate(AlignOffset(g->GetRotatedBounds(), r, alignment), 0, 0);
      UpdateGroup(false, true);
    } else if (CGraphic* part = child->GetAsPart()) {
      COVDeepAction* action = new COVDeepAction("Align", part, false, 0, __LINE__, __FILE__);
      // Text takes the same alignment, so that editing it keeps the edge.
      part->SetAlign(alignment, true, false);
      part->Org.x += AlignOffset(part->GetRotatedBounds(), r, alignment);
      part->FlagRegen(0, 0, 0, 0);
      action->Commit();
    }
  }
  RecalcBounds(true, true, false, true, false);
  scope.Stop(__LINE__, __FILE__);
}

bool CGroup::IsPhotomaskPair() {
  RewindMembers();
  const std::vector<CBaseGraphic*> members = GetMembers();
  if (members.size() != 2) return false;
  return members[0]->NeedsTransparency(0) != members[1]->NeedsTransparency(0);
}

CGraphic* CGroup::MakePhotomask() {
  if (!IsPhotomaskPair()) return nullptr;
  const std::vector<CBaseGraphic*> members = GetMembers();
  const bool firstIsImage = members[0]->NeedsTransparency(0);
  CGraphic* image = members[firstIsImage ? 0 : 1]->GetAsPart();
  CGraphic* shape = members[firstIsImage ? 1 : 0]->GetAsPart();
  CLeadBitmap* source = image ? image->GetLeadBitmap() : nullptr;
  if (!shape || !shape->Blender || !source) return nullptr;
  // How far the shape's top-left corner lies from the image's.
  const FRECT shapeBox = shape->GetRotatedBounds();
  const FRECT imageBox = image->GetRotatedBounds();
  const FPOINT d(shapeBox.left - imageBox.left, shapeBox.top - imageBox.top);
  CEditorLink* editor = CEditorLink::GetCurrent();

  Update(kUpdatePhotomask, 0);
  CActionGroupScope scope(GetResString(kStrPhotomask), __LINE__, __FILE__);
  UnGroup(true, true, true);
  // The flag goes with the bitmap into the step, so that undo takes both.
  auto* action = new COVDeepAction("Add Bitmap", shape, false, 0, __LINE__, __FILE__);
  shape->Flags4 |= PF4_PHOTOMASK;
  CBlender& blend = *shape->Blender;
  blend.FreeBitmap();
  if (blend.NewBitmap(source->GetWidth(), source->GetHeight(), source->GetBitsPerPixel()))
    if (CLeadBitmap* copy = blend.GetLeadBitmap()) copy->CopyFrom(*source);
  blend.ImageScale = 1;
  blend.ImageOffset = FPOINT(-d.x, d.y);
  shape->SetBlendKind(BLEND_KIND_BITMAP);
  // The image keeps the size it had on the screen.
  RECT seen{};
  image->GetEffectDeviceRect(seen, kEffectRectFlags);
  const RECT drawn = blend.CalcBitmapDeviceRect();
  if (drawn.right > drawn.left && seen.right > seen.left)
    blend.ImageScale = static_cast<float>(seen.right - seen.left) /
                       (static_cast<float>(drawn.right - drawn.left) * kPhotomaskMargin);
  action->Commit();
  if (editor) editor->DeletePart(image, true, false, false, false);
  shape->Update(0, 0);
  return shape;
}
