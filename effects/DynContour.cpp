/*
 * Builds the cut path around graphics and keeps the contour settings that drive it. A single
 * source is copied, grown and joined with its shadows into a shape; the group routine makes such a
 * shape for each visible member and combines them into one contour part of the current editor.
 * Both rest on the `DynContour` record of a graphic's Blender, whose on bit decides whether an
 * offset applies. Switching on or off runs through one routine that can wrap the change in an undo
 * action, and removal for a group repeats it per member.
 */
#include "effects/DynContour.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bitmaps/blends/Blender.h"
#include "core/BottomProgress.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "effects/DynContourAction.h"
#include "effects/DynOutline.h"
#include "effects/DynShadow.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/dyneffects/DynEffectWork.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "graphics/host/LayersPanelHook.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRegions.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr DWORD kContourOn = 0x1;
constexpr DWORD kKeepHoles = 0x2;
constexpr DWORD kNoFill = 0x80;
// The offsets leave the update to the caller and skip the clean-up.
constexpr std::uint64_t kContourOffsetFlags = 0x10000 | 0x800;
constexpr const char* kContourName = "Dynamic Contour";
constexpr const char* kGroupContourName = "Dynamic Group Contour";

// The limit is relative to the path's height: a filter size of 0.01 on a path 20 high passes 0.2.
// A path without vectors is left alone.
void DeleteLoopsSmallerThanFilter(CGraphic& g) {
  if (!g.Vecs) return;
  const FRECT box = g.Vecs->GetBounds();
  g.Vecs->DeleteLoopsSmallerThan(Globals.GroupContourFilterSize * std::fabs(box.Height()));
}

}  // namespace

std::unique_ptr<CGraphic> DynContourShape(CGraphic& source) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (!source.Blender) return nullptr;
  const DynEffectSettings& settings = source.Blender->DynContour;
  std::unique_ptr<CGraphic> content = DynEffectLayoutCopy(source);
  const float threshold = source.GetCornerThreshold(false);
  // Around the rings of the dynamic outline (with their strokes) first.
  const float total = DynOutlineExtent(source, true);
  DebugTrace(0, "[%s] total offset: %f", source.Name, total);
  if (total != 0) content->OffsetOutline(total, kContourOffsetFlags, threshold, 0, 0, nullptr, 10);
  // The shadows are joined after the outline has grown and before the contour's offset, so that
  // the offset runs around them as well.
  if (source.Flags3 & PF3_SOFTSHADOW_SOURCE) content->WeldSoftShadow(&source, 1, settings.Spread);
  if (editor && source.Blender->DynShadow.IsOn()) content->WeldDynamicShadow(&source, 1);
  if (const float offset = DynContourOffset(source); offset != 0)
    content->OffsetOutline(offset, kContourOffsetFlags, threshold, 0, 0, nullptr, 10);
  if (!content->Vecs || content->Vecs->GetCount() == 0) return nullptr;
  // One pass may not be enough, so the loops are put in order again and counterclockwise ones
  // deleted until a pass removes none.
  if (!(settings.Options & kKeepHoles)) {
    int removed = 0;
    do {
      content->ReorderLoops(0, 0);
      removed = content->Vecs->DeleteCCWLoops();
    } while (removed > 0);
  }
  return content;
}

void PaintDynContour(CGraphic& contour, const DynEffectSettings& settings) {
  // A width of 0 still paints: width 0 with a stroke of 0.02 and a set colour is stroked, while
  // width -0.1 with the same stroke shows nothing.
  if (settings.Width >= 0 && settings.StrokeWidth != 0 && settings.Color.IsSet()) {
    contour.SetFillColor((settings.Options & kNoFill) ? CColor6() : settings.Color, 0);
    contour.GetActiveStrokeRecord().Color = settings.Color;
    contour.SetStrokeWidth(settings.StrokeWidth, false, false);
  } else {
    if (contour.Blender) contour.Blender->DynContour.Color = CColor6();
    contour.ClearStroke();
    contour.SetFillColor(CColor6(), 0);
  }
}

CGraphic* ContourCutGraphics(const std::vector<CGraphic*>& members, DWORD groupNumber,
                             CGroup* group, bool createFlag) {
  DebugTrace(0, "ContourCutGraphics(%d graphics)", static_cast<int>(members.size()));
  CEditorLink* editor = CEditorLink::GetCurrent();
  if (members.empty() || !editor) return nullptr;
  // A member whose region lies wholly inside another member's is hidden.
  std::vector<HRGN> regions;
  // The regions run parallel to the members. A member with an active clip path gets a null one, so
  // it neither hides another member nor is hidden.
  for (CGraphic* m : members)
    regions.push_back(m->HasActiveClipPath() ? nullptr : m->GetRegion(true));
  std::vector<bool> hidden(members.size(), false);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!regions[i]) {
      DebugTrace(0, "no region for '%s'", members[i]->Name);
      continue;
    }
    for (std::size_t j = 0; j < members.size(); ++j) {
      // Skipping a hidden i keeps one of two equal regions: member 0 hides member 1, and member 1,
      // now hidden, can no longer hide member 0.
      if (j == i || hidden[j] || hidden[i]) continue;
      if (!regions[j]) {
        DebugTrace(0, "(2) no region for '%s'", members[j]->Name);
        continue;
      }
      DebugTrace(0, "Testing hidden: is '%s' inside of '%s'?", members[j]->Name, members[i]->Name);
      // CombineRgn needs an existing region as its destination; the rectangle's size has no
      // meaning, as the union replaces it.
      HRGN both = CreateRectRgn(1, 1, 10, 10);
      CombineRgn(both, regions[i], regions[j], RGN_OR);
      // The union equals region i only when j adds nothing to it: a square from 2 to 5 inside one
      // from 0 to 10 leaves the larger unchanged, so j is hidden.
      if (EqualRgn(both, regions[i])) hidden[j] = true;
      DeleteObject(both);
    }
  }
  std::vector<CGraphic*> shown;
  for (std::size_t i = 0; i < members.size(); ++i) {
    CGraphic* m = members[i];
    // Done ahead of the hidden test, so that a hidden member loses its old contour too.
    if (CGraphic* old =
            editor->FindDependant(m->LinkID, kContourName, kGroupContourName, true, nullptr))
      editor->UnlinkPart(old);
    if (hidden[i])
      DebugTrace(0, "Removing completely hidden graphic: '%s'", m->Name);
    else
      shown.push_back(m);
  }
  if (shown.empty()) return nullptr;

  CGraphic* contour = nullptr;
  // Number 0 means no group to look for, and a new part is made.
  if (groupNumber) {
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position))
      if ((g->Flags5 & PF5_DYNCONTOUR_DEP) && g->ContourGroupID == groupNumber) {
        contour = g;
        break;
      }
  }
  if (!contour) contour = editor->CreateNewPart(createFlag, nullptr);
  if (!contour) return nullptr;
  // A contour found again still holds its former path, which must not mix with the new one.
  if (contour->Vecs) contour->Vecs->RemoveAll();

  // Each member grown as its own contour would be; the stroke and colour of
  // the first that has both, no fill when any asks for none.
  DynEffectSettings paint;
  bool painted = false;
  // `parts` gets plain pointers, so `shapes` must keep the graphics alive until CombineAll2 has
  // run.
  std::vector<std::unique_ptr<CGraphic>> shapes;
  CGraphics parts;
  CBottomProgress meter("Contouring", static_cast<int>(shown.size()));
  meter.SetPos(0);
  for (CGraphic* m : shown) {
    DebugTrace(0, "Contouring '%s'", m->Name);
    meter.Advance(1);
    // Each member must have a Blender here; the record is read before DynContourShape makes its
    // own test.
    const DynEffectSettings& own = m->Blender->DynContour;
    if (!painted && own.StrokeWidth != 0 && own.Color.IsSet()) {
      paint.StrokeWidth = own.StrokeWidth;
      paint.Color = own.Color;
      painted = true;
    }
    if (own.Options & kNoFill) paint.Options |= kNoFill;
    // One inward member is enough: its negative width reaches PaintDynContour, which then leaves
    // the whole group contour without stroke and fill.
    if (own.Width < 0) paint.Width = own.Width;
    if (std::unique_ptr<CGraphic> shape = DynContourShape(*m)) {
      parts.Add(shape.get());
      shapes.push_back(std::move(shape));
    }
  }
  parts.CombineAll2(contour, 1, 0, false);
  DeleteLoopsSmallerThanFilter(*contour);
  // The part leaves here without number or group, and the lookup above matches only a number other
  // than 0.
  contour->ContourGroupID = 0;
  contour->ContourGroup = nullptr;

  PaintDynContour(*contour, paint);
  contour->Flags4 |= PF4_CONTOURCUTPATH;
  contour->Flags5 |= PF5_DYNCONTOUR_DEP;
  contour->SetName(kGroupContourName);
  // The first shown member, not the first of the list, gives source and layer: if member 0 is
  // hidden, member 1 may take its place.
  CGraphic* first = shown.front();
  if (contour->Blender) {
    SwitchDynEffectsOff(contour->Blender);
    contour->Blender->DynContour.Source = first;
  }
  contour->SourceID = first->LinkID;
  contour->Type2 |= EO2_NOEDIT;
  contour->LayerID = first->LayerID;
  CGraphic::RecalcBoundsKeepPlace(contour);
  contour->FlagRegen(0, 0, 0, 0);
  (void)group;
  UpdateLayersPanel(1);
  return contour;
}

float DynContourOffset(const CGraphic& graphic) {
  if (!graphic.Blender || !graphic.Blender->DynContour.IsOn()) return 0;
  return graphic.Blender->DynContour.Width;
}

void ApplyDynContourSettings(CGraphic* graphic, const DynEffectSettings& settings, bool on,
                             bool undo, bool remove, const char* name) {
  if (!graphic || !graphic->Blender) return;
  // Made before the record is touched, because its constructor takes the state that undo restores;
  // Commit takes the state for redo and so comes last.
  CDynContourAction* action = undo ? new CDynContourAction(graphic, name) : nullptr;
  DynEffectSettings& contour = graphic->Blender->DynContour;
  contour = settings;
  // `on` overrides the bit in the settings passed in: options 0x22 become 0x23 when on, and 0x23
  // become 0x22 when off.
  contour.Options = on ? contour.Options | kContourOn : contour.Options & ~kContourOn;
  if (contour.IsOn())
    graphic->UpdateDynamicContour(false);
  else if (remove)
    UnlinkDynDependantsOfKind(graphic, PF5_DYNCONTOUR_DEP);
  if (action) action->Commit();
}

void RemoveDynContour(CGraphic* graphic, CGroup* group) {
  if (!graphic && group) {
    CEditorLink* editor = CEditorLink::GetCurrent();
    if (!editor) return;
    // Collected first, as removing a contour deletes graphics from the list this loop walks.
    std::vector<CGraphic*> members;
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position))
      if (group->ContainsNested(g) && !g->IsDynamicDependant() && g->Blender &&
          g->Blender->DynContour.IsOn())
        members.push_back(g);
    CActionGroupScope scope("Remove Contour", __LINE__, __FILE__);
    for (CGraphic* g : members) RemoveDynContour(g);
    group->RemoveContours();
    return;
  }
  if (!graphic || !graphic->Blender) return;
  graphic->Update(0, 0);
  // The whole record is passed back, so only the on bit goes; width, stroke and colour stay for
  // switching on again.
  const DynEffectSettings own = graphic->Blender->DynContour;
  ApplyDynContourSettings(graphic, own, false, true, true, "Dynamic Contour");
  graphic->FlagRegen(0, 0, 0, 0);
}

void MakeDynContourStatic(CGraphic* contour) {
  if (!contour) return;
  if (contour->Blender) {
    DynEffectSettings& record = contour->Blender->DynContour;
    record.Options &= ~kContourOn;
    record.Source = nullptr;
  }
  contour->ContourGroupID = 0;
  contour->ContourGroup = nullptr;
  // The rename happens only while the dependant flag is set, so a second call leaves the name as
  // it is.
  if (contour->Flags5 & PF5_DYNCONTOUR_DEP) {
    contour->Flags5 &= ~PF5_DYNCONTOUR_DEP;
    if (std::strcmp(contour->Name, "Dynamic Group Contour") == 0)
      contour->SetName("Contour Cut Path");
  }
}

bool IsRegMarkIdInUse(const CGraphic* graphic) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  // An unset id never counts as in use, so graphics without one do not match each other.
  if (!editor || !graphic || !graphic->RegMarkSourceID.IsSet()) return false;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (g != graphic && (g->Flags6 & PF6_CP_REG_MARK_SRC) &&
        g->RegMarkSourceID == graphic->RegMarkSourceID)
      return true;
  return false;
}
