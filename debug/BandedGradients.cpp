#include "debug/BandedGradients.h"

#include <memory>
#include <vector>

#include "bitmaps/Color6.h"
#include "bitmaps/blends/Blender.h"
#include "bitmaps/blends/GradientStops.h"
#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/undo/ActionGroupScope.h"
#include "editor/PartEditor.h"
#include "geometry/vec.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/actions/OVDeepAction.h"
#include "graphics/base/GraphicFlags.h"
#include "graphics/base/PartIteration.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// Samples the bands into the blend's stops: the first band, the last
// sampled band, then the samples between in order.
void WriteStops(VECLIST& vectors, CBlender& blend) {
  constexpr int kStops = CBlender::kControlPoints;
  const int step = vectors.CountFlagged(VT_START) / 5;
  int n = 0;
  auto write = [&](const VEC* v) {
    if (n >= kStops) return;
    blend.ControlPoints[0][n] = v->end;
    blend.Colors[n].InitFromCOLORREF(v->GetColor());
    blend.FileSettings.GradientNodeFlags[n] = 0;
    ++n;
  };
  int k = 0;
  bool first = true;
  VEC* last = vectors.GetLast();
  for (VEC* v = vectors.GetFirst(); v; v = vectors.GetNext(v)) {
    if (!(v->flags & VT_NEWCOLOR)) continue;
    if (first) write(v);
    first = false;
    if (++k > step || v == last) {
      write(v);
      k = 0;
    }
  }
  if (n >= 2) {
    const int lastStop = n - 1;
    const FPOINT point = blend.ControlPoints[0][lastStop];
    const CColor6 colour = blend.Colors[lastStop];
    const WORD value = blend.FileSettings.GradientNodeFlags[lastStop];
    for (int i = n - 2; i >= 1; --i) CopyGradientStop(blend, i + 1, i);
    blend.ControlPoints[0][1] = point;
    blend.Colors[1] = colour;
    blend.FileSettings.GradientNodeFlags[1] = value;
  }
  blend.m_nGradNodeCount = n;
  blend.Kind = BLEND_KIND_LINEAR;
}

// A converted gradient whose group holds it and one other graphic goes onto
// that other graphic: the group is dissolved, the blend copied over with
// its stops kept where they lie on the layout, the other graphic takes the
// group's owner and the banded graphic is deleted. False (nothing changed)
// when the group does not have exactly two members.
bool MoveOntoPartner(CPartEditor& editor, CGraphic& banded) {
  CGroup* group = CBaseGraphic::GetOwnerGroup(&banded);
  if (!group || group->GetMemberCount() != 2) return false;
  CGraphic* partner = nullptr;
  if (std::unique_ptr<CGraphics> members = CGraphics::CGraphicsFromGroup(group))
    for (int i = 0; i < members->GetSize(); ++i)
      if (CGraphic* member = members->GetAt(i)->GetAsPart(); member && member != &banded)
        partner = member;
  if (!partner) return false;
  CBaseGraphic* owner = CBaseGraphic::GetOwnerGroup(group);
  // The dissolved group stops being the selection.
  group->UnGroup(false, editor.GetCurrentObject() == group, false);

  FPOINT stops[2 * CBlender::kControlPoints];
  banded.Blender->MapControlPoints(banded, stops);
  auto* action = new COVDeepAction("Convert Banded Gradients", partner, false, 0, __LINE__,
                                   __FILE__);
  partner->SetBlenderFromData(*banded.Blender);
  banded.Blender->SetOwner(&banded);
  partner->Blender->SetControlPoints(*partner, stops);
  partner->Blender->InvalidateAndUpdate();
  CBaseGraphic::SetOwnerLink(partner, owner);
  partner->Update(0, 0);
  action->Commit();
  editor.DeletePart(&banded, true, true, false, false);
  if (CGroup* ownerGroup = owner ? owner->GetAsGroup() : nullptr) ownerGroup->RebuildAndCount();
  return true;
}

}  // namespace

BandedGradientCounts ConvertBandedGradientsToNative(CPartEditor& editor) {
  BandedGradientCounts counts;
  std::vector<CGraphic*> banded;
  if (CBaseGraphic* current = editor.GetCurrentObject()) {
    void* position = nullptr;
    while (CBaseGraphic* part = GetNextPart(current, position)) {
      auto* g = static_cast<CGraphic*>(part);
      if ((g->Flags6 & PF6_RASTERIZE_GRAD) && g->Vecs) banded.push_back(g);
    }
  }
  {
    CActionGroupScope undo("Convert Banded Gradients", __LINE__, __FILE__);
    for (CGraphic* g : banded) {
      if (g->Vecs->CountFlagged(VT_ARC) != 0) {
        ++counts.skipped;
        continue;
      }
      auto* action = new COVDeepAction("Convert Banded Gradients", g, false, 0, __LINE__, __FILE__);
      WriteStops(*g->Vecs, *g->Blender);
      const FRECT bounds = g->Vecs->GetBounds();
      g->ClearVectorsAndCaches();
      g->AddRectLoop(bounds.left, bounds.top, bounds.right, bounds.bottom);
      g->Blender->InvalidateAndUpdate();
      g->Update(0, 0);
      action->Commit();
      if (MoveOntoPartner(editor, *g))
        ++counts.converted;
      else
        ++counts.inPlace;
    }
  }
  AppMessageBox(FormatTemp(TranslateText("%d banded linear gradients to converted to native "
                                         "gradients\n%d other gradient types skipped."),
                           counts.converted, counts.skipped),
                nullptr, MB_OK | MB_ICONWARNING);
  return counts;
}
