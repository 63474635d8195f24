// Graphics lists of groups and editors: building them in layer and editor
// order, filtering and emptying them, their sort orders, and the removal
// of repeated loops.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "core/logs/LogTab.h"
#include "core/logs/Trace.h"
#include "core/undo/ActionGroupScope.h"
#include "geometry/RectTests.h"
#include "geometry/list.h"
#include "geometry/veclist.h"
#include "graphics/Graphic.h"
#include "graphics/groups/Graphics.h"
#include "graphics/groups/Group.h"
#include "graphics/host/EditorLink.h"
#include "layers/Layer.h"
#include "layers/LayerList.h"
#include "led/stats/LEDLetterQueries.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kStrRemoveDuplicateLoops = 40096;
constexpr DWORD kUnmarkedBit = 0x2000;
constexpr double kLoopTolerance = 0.002;

CEditorLink* EditorOf(const CGroup* group) {
  return group && group->pEditor ? group->pEditor : CEditorLink::GetCurrent();
}

}  // namespace

CGraphics* CGroup::CollectContained(CGraphics* list, bool copies, bool withContourPaths) {
  if (!list) list = new CGraphics;
  if (copies) list->Owning = 1;
  CEditorLink* editor = EditorOf(this);
  CLayerList* layers = editor ? editor->GetLayerList() : nullptr;
  if (!layers) return list;
  // Layer by layer, so each graphic is listed once, under its own layer.
  for (int i = 0; i < layers->GetCount(); ++i) {
    const CLayer* layer = layers->GetAt(i);
    void* position = nullptr;
    while (CGraphic* g = editor->GetNextGraphic(position)) {
      if (g->GetLayer() != layer || !Contains(g)) continue;
      if (g->IsContourCutPath() && !withContourPaths) continue;
      if (!copies) {
        list->Add(g);
        continue;
      }
      auto* copy = new CGraphic;
      CGraphic::CloneInto(*g, *copy, 0x80000000u);
      CBaseGraphic::SetOwnerLink(copy, nullptr);
      list->Add(copy);
    }
  }
  return list;
}

CGraphics* CGroup::CollectContainedInEditorOrder(CGraphics* list, bool skipContourPaths) {
  if (!list) list = new CGraphics;
  CEditorLink* editor = EditorOf(this);
  if (!editor) return list;
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (Contains(g) && !(skipContourPaths && g->IsContourCutPath())) list->Add(g);
  return list;
}

std::unique_ptr<CGraphics> CGraphics::CGraphicsFromGroup(CGroup* group) {
  auto list = std::make_unique<CGraphics>();
  if (group) group->CollectContained(list.get(), false, true);
  return list;
}

std::unique_ptr<CGraphics> CGraphics::CGraphicsFromGraphic(CBaseGraphic* graphic) {
  auto list = std::make_unique<CGraphics>();
  list->AddFromGraphic(graphic);
  return list;
}

std::unique_ptr<CGraphics> CGraphics::CGraphicsFromEditor(CEditorLink* editor) {
  auto list = std::make_unique<CGraphics>();
  list->AddAllFromEditor(editor);
  return list;
}

int CGraphics::AddFromGraphic(CBaseGraphic* graphic) {
  if (!graphic) return GetSize();
  if (CGroup* group = graphic->GetAsGroup())
    group->CollectContained(this, false, true);
  else if (graphic->Type & EO_PART)
    Add(graphic);
  return GetSize();
}

int CGraphics::InitFromGroup(CGroup* group) {
  Owning = 0;
  if (group) group->CollectContained(this, false, true);
  return GetSize();
}

int CGraphics::FromPartsOfGroup(CGroup* group) {
  return AddPartsToGroup(group, this, true, true, true, true);
}

int CGraphics::AppendCopiesOfGroup(CGroup* group) {
  if (group) group->CollectContained(this, true, true);
  return GetSize();
}

int CGraphics::AddAllFromEditor(CEditorLink* editor) {
  if (!editor) return GetSize();
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position)) Add(g);
  return GetSize();
}

int CGraphics::AddAbsentGraphics(CEditorLink* editor) {
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  if (!graphics) return GetSize();
  for (void* item = nullptr; (item = graphics->GetNextAny(item));)
    if (graphics->IsDeleted(item)) Add(static_cast<CGraphic*>(item));
  return GetSize();
}

int CGraphics::AddAllUnmarked(CEditorLink* editor) {
  if (!editor) return GetSize();
  void* position = nullptr;
  while (CGraphic* g = editor->GetNextGraphic(position))
    if (!(g->Flags5 & kUnmarkedBit)) Add(g);
  return GetSize();
}

void CGraphics::AppendAll(const CGraphics& other) {
  items_.insert(items_.end(), other.items_.begin(), other.items_.end());
}

int CGraphics::KeepPresent(CEditorLink* editor) {
  LIST* graphics = editor ? editor->GetGraphicList() : nullptr;
  std::erase_if(items_, [graphics](CBaseGraphic* g) {
    return !graphics || !g || !graphics->ContainsPresent(g);
  });
  return GetSize();
}

int CGraphics::KeepEmptyLEDGraphics() {
  std::erase_if(items_, [](CBaseGraphic* item) {
    const CGraphic* g = CBaseGraphic::GetAsGraphicSafe(item);
    return !g || !HasEmptyLEDRuns(g) || IsPowerSupplyObject(g);
  });
  return GetSize();
}

bool CGraphics::Find(const CBaseGraphic* graphic, int* position) const {
  const auto it = std::find(items_.begin(), items_.end(), graphic);
  if (it == items_.end()) return false;
  if (position) *position = static_cast<int>(it - items_.begin());
  return true;
}

bool CGraphics::Remove(const CBaseGraphic* graphic) {
  const auto it = std::find(items_.begin(), items_.end(), graphic);
  if (it == items_.end()) return false;
  items_.erase(it);
  return !Find(graphic);
}

bool CGraphics::AnyNeedsDependantUpdate() const {
  return std::any_of(items_.begin(), items_.end(), [](CBaseGraphic* item) {
    const CGraphic* g = CBaseGraphic::GetAsGraphicSafe(item);
    return g && (g->SourceID.IsSet() || (g->Flags2 & PF2_REGENDEPS));
  });
}

CBaseGraphic* CGraphics::GetPredecessor(const CBaseGraphic* graphic) const {
  int position = 0;
  if (!Find(graphic, &position) || position == 0) return nullptr;
  return items_[static_cast<std::size_t>(position - 1)];
}

void CGraphics::FullDeleteAll() {
  CEditorLink* editor = CEditorLink::GetCurrent();
  for (CBaseGraphic* item : items_) {
    if (!item) continue;
    const CGraphic* g = CBaseGraphic::GetAsGraphicSafe(item);
    TraceMsg("CGraphics::FullDeleteAll(%s, %s)", item->Name,
             g ? g->LinkID.Format().c_str() : "LINKID{0,0}");
    if (editor) editor->DeleteGraphic(item, false, true);
  }
  items_.clear();
}

void CGraphics::UnlinkAll() {
  if (CEditorLink* editor = CEditorLink::GetCurrent())
    for (CBaseGraphic* item : items_)
      if (CGraphic* part = CBaseGraphic::GetAsGraphicSafe(item)) editor->UnlinkPart(part);
  items_.clear();
}

void CGraphics::SortByLeft() {
  std::stable_sort(items_.begin(), items_.end(), [](CBaseGraphic* a, CBaseGraphic* b) {
    return a->GetRotatedBounds().left < b->GetRotatedBounds().left;
  });
}

void CGraphics::SortByRows() {
  // Graphics whose vertical spans overlap share a row and go by their left
  // edges; otherwise the higher one comes first.
  std::stable_sort(items_.begin(), items_.end(), [](CBaseGraphic* a, CBaseGraphic* b) {
    const FRECT ra = a->GetRotatedBounds();
    const FRECT rb = b->GetRotatedBounds();
    const bool sameRow = ra.bottom <= rb.top && rb.bottom <= ra.top;
    if (sameRow) return ra.left < rb.left;
    return (ra.top + ra.bottom) > (rb.top + rb.bottom);
  });
}

void CGraphics::DumpZOrder() const {
  TraceMsg("[@ZOrder] ");
  TraceMsg("[@ZOrder] Dump");
  for (CBaseGraphic* g : items_) {
    if (!g) continue;
    std::string layer;
    g->GetLayerName(layer);
    TraceMsg("[@ZOrder] Graphic '%s' is z-order %d, layer '%s'", g->Name,
             static_cast<int>(g->ZOrder), layer.c_str());
  }
}

bool CGraphics::HasAdjacentOverlap() const {
  for (std::size_t i = 0; i + 1 < items_.size(); ++i)
    if (FRECT_Overlaps(items_[i]->GetRotatedBounds(), items_[i + 1]->GetRotatedBounds()))
      return true;
  return false;
}

bool CGraphics::RemoveDuplicateLoops(bool undo, bool ownActionGroup, int compareMode) {
  CEditorLink* editor = CEditorLink::GetCurrent();
  std::optional<CActionGroupScope> scope;
  std::vector<CBaseGraphic*> removed;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    CGraphic* a = CBaseGraphic::GetAsGraphicSafe(items_[i]);
    if (!a || !a->Vecs || std::find(removed.begin(), removed.end(), a) != removed.end()) continue;
    for (std::size_t j = i + 1; j < items_.size(); ++j) {
      CGraphic* b = CBaseGraphic::GetAsGraphicSafe(items_[j]);
      if (!b || !b->Vecs || std::find(removed.begin(), removed.end(), b) != removed.end()) continue;
      if (!a->Vecs->Compare(b->Vecs, compareMode & 1, nullptr, kLoopTolerance,
                            (compareMode & 2) != 0))
        continue;
      if (!(a->GetRotatedBounds() == b->GetRotatedBounds())) continue;
      if (removed.empty() && undo && ownActionGroup)
        scope.emplace(GetResString(kStrRemoveDuplicateLoops), __LINE__, __FILE__);
      removed.push_back(b);
      LogTabPrintf("Removing duplicate\r\n");
      if (editor) editor->DeleteGraphic(b, false, undo);
    }
  }
  for (CBaseGraphic* g : removed) Remove(g);
  return !removed.empty();
}
