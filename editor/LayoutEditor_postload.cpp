// The repairs the layout readers run after the graphics of a file are read:
// links between graphics, layer ids, shared link ids, groups, misfiled
// centre lines, corrupt geometry and orphaned neon tubes. Each walks the
// editor's lists once and finds nothing left to do when it runs again.
// Lookups by link id go through one hash of the ids per pass, so a layout
// of tens of thousands of graphics is repaired in linear time.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "bitmaps/blends/Blender.h"
#include "core/AppMessageBox.h"
#include "core/DeveloperMode.h"
#include "core/FormatText.h"
#include "core/logs/ActivityLog.h"
#include "core/logs/LogFile.h"
#include "core/logs/Trace.h"
#include "editor/page/ClipGroupFlagBatch.h"
#include "editor/LayoutEditor.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Group.h"
#include "graphics/groups/GroupContourScan.h"
#include "graphics/records/SoftShadow.h"
#include "layers/Dimension.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "layers/LayerListRefresh.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "ledtools/commands/LEDInfoTexts.h"
#include "led/LEDTubeBuild.h"
#include "led/powersupplies/PowerSupplyUpdate.h"
#include "led/stats/LEDLetterQueries.h"
#include "led/stats/StatsUpdate.h"
#include "platform/dialogs/MessageBox.h"

namespace {

constexpr unsigned kStrDuplicateLayerIds = 16021;
constexpr unsigned kStrSharedLinkIds = 7979;
constexpr unsigned kStrMisfiledCenterlines = 6213;
constexpr unsigned kStrCorruptVectors = 7986;
constexpr unsigned kStrCorruptGraphic = 7984;

// The coordinate at which marker elements of damaged files lie.
constexpr float kMarkerCoordinate = 10000000.0f;

std::uint64_t Key(const LINKID& id) {
  return (static_cast<std::uint64_t>(id.Id1) << 32) | static_cast<std::uint64_t>(id.Id2);
}

// The present graphics of the editor by their own link id: for each id the
// first holder in list order, as CPartEditor::FindByLinkId finds it.
class LinkIndex {
 public:
  explicit LinkIndex(const CPartEditor& editor) {
    void* position = nullptr;
    while (CGraphic* g = editor.GetNextGraphic(position))
      if (g->LinkID.IsSet()) byId_.emplace(Key(g->LinkID), g);
  }
  CGraphic* Find(const LINKID& id) const {
    if (!id.IsSet()) return nullptr;
    auto found = byId_.find(Key(id));
    return found == byId_.end() ? nullptr : found->second;
  }

 private:
  std::unordered_map<std::uint64_t, CGraphic*> byId_;
};

std::vector<CGraphic*> GraphicsOf(const CPartEditor& editor) {
  std::vector<CGraphic*> out;
  void* position = nullptr;
  while (CGraphic* g = editor.GetNextGraphic(position)) out.push_back(g);
  return out;
}

bool IsNeonCenterline(const CGraphic* g) { return (g->Flags2 & PF2_NEONCENTERLINE) != 0; }

const char* Text(unsigned id) { return GetResString(id); }

// Source links that come back round (A made from B, B from A, or a longer
// ring), which the program never makes but a damaged file may hold: the
// graphic whose link closes the ring loses it, with a trace line, so that
// no walk up or down the chain of sources goes round for ever. Each
// graphic is walked once.
void BreakSourceRings(const CPartEditor& editor, const LinkIndex& index) {
  enum : char { kOnWalk = 1, kDone = 2 };
  std::unordered_map<const CGraphic*, char> state;
  std::vector<CGraphic*> walk;
  for (CGraphic* g : GraphicsOf(editor)) {
    walk.clear();
    CGraphic* at = g;
    while (at && !state[at]) {
      state[at] = kOnWalk;
      walk.push_back(at);
      at = index.Find(at->SourceID);
    }
    if (at && state[at] == kOnWalk) {
      CGraphic* last = walk.back();
      TraceMsgUngated("[@Links] the source links of '%s' %s come back to '%s' %s: its source link "
                      "is dropped",
                      last->Name, last->LinkID.Format().c_str(), at->Name,
                      at->LinkID.Format().c_str());
      last->SourceID = LINKID();
    }
    for (CGraphic* w : walk) state[w] = kDone;
  }
}

}  // namespace

bool HasInvalidVecFlags(const CGraphic* graphic) {
  if (!graphic || !graphic->Vecs) return false;
  graphic->Vecs->DebugDump("HasInvalidVecFlags");
  for (VEC* v = graphic->Vecs->GetFirst(); v; v = graphic->Vecs->GetNext(v))
    if ((v->flags & 0x10000) && (v->flags & (0x2000000 | 0x20000))) return true;
  return false;
}

void CLayoutEditor::ResolveGraphicLinks() {
  CLayerList* layers = CPartEditor::GetLayerList();
  const LONG active = CLayerList::GetActiveLayerId(GetGlobalLayerList(false));
  const LinkIndex index(*this);
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (layers && !layers->GetLayerById(g->LayerID)) g->LayerID = active;
    if (g->SourceID.IsSet() && !index.Find(g->SourceID)) g->SourceID = LINKID();
  }
  BreakSourceRings(*this, index);
}

void CLayoutEditor::FixDuplicateLayerIDs() {
  CLayerList* layers = CPartEditor::GetLayerList();
  if (layers && layers->FixDuplicateLayerIDs())
    AppMessageBox(Text(kStrDuplicateLayerIds), nullptr, MB_OK | MB_ICONWARNING);
}

void CLayoutEditor::NormalizeNeonScale() {
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    if (!IsNeonCenterline(g) || g->scale == 1.0f) continue;
    if (g->Vecs) g->Vecs->Scale(g->scale);
    g->scale = 1.0f;
  }
  FixSharedLinkIDs();
}

int CLayoutEditor::FixSharedLinkIDs() {
  // The first holder of an id in list order keeps it; every later holder
  // gets a new one, in list order. New ids are unique, so a renewed
  // graphic never collides with one still to come.
  std::unordered_set<std::uint64_t> seen;
  int count = 0;
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!g->LinkID.IsSet()) continue;
    if (seen.insert(Key(g->LinkID)).second) continue;
    RenewLinkID(g);
    seen.insert(Key(g->LinkID));
    ++count;
  }
  if (count > 0 && IsDeveloperMode())
    AppMessageBox(FormatTemp511(Text(kStrSharedLinkIds), count), nullptr,
                  MB_OK | MB_ICONINFORMATION);
  return count;
}

void CLayoutEditor::RenewLinkID(CGraphic* graphic) {
  if (!graphic) return;
  const LINKID old = graphic->LinkID;
  // LINKID::New stamps the tick count and a serial that grows with every
  // id of the run, so two ids made in one millisecond still differ.
  graphic->LinkID = LINKID::New();
  if (!old.IsSet()) return;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g != graphic && g->SourceID == old) g->SourceID = graphic->LinkID;
}

void CLayoutEditor::UpdateAllGroups() {
  std::unordered_set<std::uint64_t> groupIds;
  std::vector<CGroup*> groups;
  void* position = nullptr;
  while (CGroup* group = GetNextGroup(position)) groups.push_back(group);
  // The member lists come from the owner links alone, which neither the
  // bounds nor the contours change: all are rebuilt in one walk first.
  CGroup::RebuildMemberLists(*this, groups);
  {
    // Each group's bounds recalculation would recompute the current
    // editor's clip-group flag over all its graphics.
    CClipGroupFlagBatch batch(CPartEditor::GetCurrent());
    // Each group's contour update would walk every graphic for its parts'
    // contour flags.
    CGroupContourScan scan(CPartEditor::GetCurrent());
    for (CGroup* group : groups) {
      group->RecalcBounds(false, false, true, false, false);
      group->UpdateContours(0, 0);
      if (group->GraphicID.IsSet()) groupIds.insert(Key(group->GraphicID));
    }
  }
  // A group contour's source id is its group's own id.
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!(g->Flags5 & PF5_DYNCONTOUR_DEP) || !g->Blender || !g->Blender->DynContour.IsOn())
      continue;
    if (g->SourceID.IsSet() && groupIds.count(Key(g->SourceID))) continue;
    DeleteGraphic(g, false, false);
  }
}

void CLayoutEditor::VerifyLayers() {
  CLayerList* layers = CPartEditor::GetLayerList();
  if (!layers) return;
  CLogFile log("layers.log", "at");
  auto nameOf = [&](const CGraphic* g) {
    return CLayer::GetName(layers->GetLayerById(g->LayerID));
  };
  const CLayer* centerlines = layers->GetLayer("LED Centerlines");
  int misfiled = 0;
  bool moved = false;
  for (CGraphic* g : GraphicsOf(*this)) {
    log.Write(FormatTemp511("VerifyLayers(): graphic '%s' is on layer '%s' (id %d)", g->Name,
                            nameOf(g), static_cast<int>(g->LayerID)));
    if (!centerlines || g->LayerID != centerlines->GetId() || HasLEDModules(g)) continue;
    log.Write("  LED Centerline case");
    if (g->Flags3 & PF3_LED_MODULES) {
      CLayer* led = layers->FindLayer("LED", true);
      log.Write(FormatTemp511("  PF3_LED_MODULES, changing layer to '%s' (id %d) ",
                              CLayer::GetName(led), static_cast<int>(CLayer::GetId(led))));
      g->SetLayer(led, 0, 1);
    } else {
      CLayer* first = layers->FindLayer("Layer 1", true);
      log.Write(FormatTemp511("  Setting layer '%s' (%d) ", CLayer::GetName(first),
                              static_cast<int>(CLayer::GetId(first))));
      g->SetLayer(first, 0, 1);
      ++misfiled;
    }
    moved = true;
  }
  for (CGraphic* g : GraphicsOf(*this))
    log.Write(FormatTemp511("  graphic '%s' now on layer '%s'", g->Name, nameOf(g)));
  if (misfiled > 0 && IsDeveloperMode())
    AppMessageBox(FormatTemp511(Text(kStrMisfiledCenterlines), misfiled), nullptr,
                  MB_OK | MB_ICONINFORMATION);
  if (moved) UpdateLayersPanel(true);
}

void CLayoutEditor::ResolveLinkedGraphics() {
  const LinkIndex index(*this);
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if (g->LEDInfo.Linked.IsSet()) g->LinkedGraphic = index.Find(g->LEDInfo.Linked);
}

void CLayoutEditor::ClearNeonCenterlineFlags() {
  // A graphic whose neon data is in the layout stays a centre line: cleared,
  // its data would count as orphaned at the next opening and be lost.
  std::vector<LINKID> sources;
  void* position = nullptr;
  while (CGraphic* g = GetNextGraphic(position))
    if ((g->Flags2 & PF2_GENDFROMNEON) && g->SourceID.IsSet()) sources.push_back(g->SourceID);
  position = nullptr;
  while (CGraphic* g = GetNextGraphic(position)) {
    const bool source = g->LinkID.IsSet() &&
                        std::find(sources.begin(), sources.end(), g->LinkID) != sources.end();
    if (!source) g->Flags2 &= ~PF2_NEONCENTERLINE;
  }
}

void CLayoutEditor::DeleteCorruptGraphics(int invalidate) {
  int count = 0;
  const bool diagnostic = IsDeveloperMode();
  for (CGraphic* g : GraphicsOf(*this)) {
    if (diagnostic && HasInvalidVecFlags(g)) {
      UnlinkPart(g);
      ++count;
    } else if (g->IsNeon()) {
      if (invalidate) g->InvalidateBounds(this, nullptr);
      g->RegenNeonTube(0, 1);
      if (invalidate) g->InvalidateBounds(this, nullptr);
    }
  }
  RemoveOrphanedNeonTubes();
  if (count > 0)
    AppMessageBox(FormatTemp511(Text(kStrCorruptVectors), count), nullptr, MB_OK | MB_ICONWARNING);
}

int CLayoutEditor::RemoveOrphanedNeonTubes() {
  const LinkIndex index(*this);
  int count = 0;
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!(g->Flags2 & PF2_GENDFROMNEON)) continue;
    const CGraphic* source = index.Find(g->SourceID);
    if (source && IsNeonCenterline(source)) continue;
    DeletePart(g, false, false, false, false);
    ++count;
  }
  if (LIST* list = GetGraphicList()) list->SetCurrent(list->GetLast());
  if (count > 0)
    AppMessageBox(FormatTemp511(TranslateText("%d orphaned neon tubes have been removed."), count),
                  nullptr, MB_OK | MB_ICONINFORMATION);
  return count;
}

void CLayoutEditor::RegenLEDGraphics(bool invalidate) {
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!HasLEDModules(g)) continue;
    if (invalidate) g->InvalidateBounds(this, nullptr);
    g->RegenNeonTube(0, 1);
    if (invalidate) g->InvalidateBounds(this, nullptr);
  }
}

void CLayoutEditor::RefreshLEDAfterLoad() {
  RefreshLEDStatistics();
  if (Globals.LEDPowerAutoUpdate != 0) RecountPowerSupplyModules(*this);
  if (Globals.LEDInfoAutoUpdate != 0) CreateLEDInfoText(*this, false, false, true);
  UpdateAllPowerSupplies(*this, false);
}

void CLayoutEditor::RecalcDimensions() {
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!(g->Flags2 & PF2_DIMENSION)) continue;
    CDimension::RecalcDimensionData(g, true);
    g->Update(0, 0);
  }
}

int CLayoutEditor::RegenSoftShadows() {
  LIST* list = GetGraphicList();
  int count = 0;
  // Regenerating one graphic's effects may add or unlink its dependants:
  // the walk is over the graphics present when it began that are still
  // present.
  for (CGraphic* g : GraphicsOf(*this)) {
    if (!list || !list->ContainsPresent(g)) continue;
    if (std::strcmp(g->Name, "Soft Shadow") == 0) {
      // Shadows are drawn by their source's own shadow graphic; one in the
      // list that holds a soft-shadow image is a stale copy.
      const bool staleImage = g->NeedsTransparency(0) && g->Blender &&
                              g->Blender->GetTransType() == BLEND_TRANS_SOFT_SHADOW;
      if (staleImage) UnlinkPart(g);
      continue;
    }
    if (RegenEffects(g)) ++count;
  }
  return count;
}

void CLayoutEditor::RefreshAfterLoad() {
  RegenSoftShadows();
  RecalcDimensions();
  // A tube letter is stored with its tube's look, which the reader marks
  // with empty outline lists; the outlines come back from its runs.
  for (CGraphic* g : GraphicsOf(*this))
    if (g->LEDParams.TubeOutlines) UpdateLEDTube(g, true);
}

int CLayoutEditor::RemoveCorruptGraphics(bool silent) {
  CLogFile log("corrupt.log", "at");
  int removed = 0;
  for (CGraphic* g : GraphicsOf(*this)) {
    if (g->Vecs) {
      bool changed = false;
      for (VEC* v = g->Vecs->GetFirst(); v;) {
        VEC* next = g->Vecs->GetNext(v);
        const bool marker = (v->flags & VT_START) && (v->flags & VT_END) &&
                            (v->end.x == kMarkerCoordinate || v->end.y == kMarkerCoordinate);
        if (marker) {
          g->Vecs->Remove(v);
          changed = true;
        }
        v = next;
      }
      if (changed) g->RecalcBoundsDefault();
    }
    const int elements = g->GetVectorCount();
    bool corrupt = false;
    if (elements <= 1) {
      log.Write(FormatTemp511("%s: just a single vector!", g->Name));
      corrupt = true;
    } else {
      const float w = g->GetWidth();
      const float h = g->GetHeight();
      if ((w == 0 && h == 0) || w > 1000000.0f || h > 1000000.0f || w < -200000.0f ||
          h < -100000.0f) {
        log.Write(FormatTemp511("%s: graphic size: %f x %f", g->Name, static_cast<double>(w),
                                static_cast<double>(h)));
        corrupt = true;
      }
    }
    if (!corrupt) continue;
    if (elements <= 1 || silent) {
      UnlinkPart(g);
      ++removed;
      continue;
    }
    const int answer = AppMessageBox(FormatTemp511(Text(kStrCorruptGraphic), g->Name), nullptr,
                                     MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) break;
    if (answer != IDYES) continue;
    if (GetCurrentObject() == g) SelectGraphic(nullptr, false, false, 0, 0, 0, true, false);
    UnlinkPart(g);
    ++removed;
  }
  return removed;
}
