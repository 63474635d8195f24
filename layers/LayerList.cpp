/*
 * Owns the layers of a layout in their order and keeps the program-wide current layer in step with
 * the LF_ACTIVE flags. Add and Insert end in OrderTopLayers, while Move and the methods built on
 * it leave the order as asked. A change of order marks the pane's rows dirty; removal also frees
 * them, because rows point at layers. SetActiveLayer decides whether a layer may be current and
 * falls back on GetDefaultLayer, and removing the current layer goes the same way.
 */
#include "layers/LayerList.h"

#include <strings.h>
#include <algorithm>

#include "layers/GrProp.h"
#include "layers/Layer.h"
#include "layers/LayerListRefresh.h"
#include "layers/actions/AddLayerAction.h"
#include "services/settings/SettingsStore2.h"

namespace {

CLayerList* g_globalList = nullptr;
CLayer* g_currentLayer = nullptr;

constexpr DWORD kUsableAsCurrent = LF_VIEW | LF_EDIT | LF_CANBEACTIVE;

void WriteLayerOptions(LONG options) {
  if (CurrentSettingsStore) CurrentSettingsStore->SetInt("LayerOptions", options);
}

}  // namespace

CLayerList::CLayerList() {
  SetActiveLayer(Add(new CLayer("Layer 1", true)));
  std::int32_t options = 0;
  if (CurrentSettingsStore) CurrentSettingsStore->GetInt(&options, "LayerOptions", "0");
  LayerOptions = options;
}

CLayerList::~CLayerList() {
  RemoveAll();
  if (g_globalList == this) g_globalList = nullptr;
}

CLayer* CLayerList::GetAt(int index) const { return IsValidIndex(index) ? Layers[index] : nullptr; }

int CLayerList::IndexOf(const CLayer* layer) const {
  if (!layer) return -1;
  const auto it = std::find(Layers.begin(), Layers.end(), layer);
  return it == Layers.end() ? -1 : static_cast<int>(it - Layers.begin());
}

bool CLayerList::FindId(LONG id, int* index) const {
  for (int i = 0; i < GetCount(); ++i) {
    if (Layers[i]->GetId() != id) continue;
    if (index) *index = i;
    return true;
  }
  return false;
}

CLayer* CLayerList::GetLayerById(LONG id) const {
  int index = -1;
  return FindId(id, &index) ? GetAt(index) : nullptr;
}

LONG CLayerList::GetMaxLayerID() const {
  LONG highest = 0;
  // The first layer sets the start value, so a list whose identifiers are all negative still gives
  // its true highest; an empty list gives 0.
  for (std::size_t i = 0; i < Layers.size(); ++i)
    if (i == 0 || Layers[i]->GetId() > highest) highest = Layers[i]->GetId();
  return highest;
}

CLayer* CLayerList::FindLayer(const char* name, bool create, bool* created) {
  if (created) *created = false;
  if (!name || !*name) return nullptr;
  for (CLayer* layer : Layers)
    if (layer->IsNamed(name)) return layer;
  if (!create) return nullptr;
  if (created) *created = true;
  return Add(new CLayer(name, false));
}

bool CLayerList::AddLEDLayers(bool undoable) {
  bool made = false;
  for (const char* name : {"LED Modules", "LED Module Drawings", "LED Wires", "Power Supply Wires"}) {
    bool created = false;
    // One above the layout's highest identifier: the same layout gets the
    // same identifiers, whatever layers the program made before.
    const LONG id = GetMaxLayerID() + 1;
    CLayer* layer = FindLayer(name, true, &created);
    // The target was worked out before FindLayer, because a new layer enters the list with its
    // counter number. With a highest of 7 and a new layer numbered 40, the shift is 8 - 40 = -32
    // and the layer ends as 8.
    if (created) layer->AddToId(id - layer->GetId());
    if (created && undoable) (new CAddLayerAction(layer, IndexOf(layer), true))->Commit();
    made = made || created;
  }
  return made;
}

CLayer* CLayerList::Add(CLayer* layer) {
  if (!layer) return nullptr;
  Layers.push_back(layer);
  MarkItemsDirty();
  OrderTopLayers();
  return layer;
}

void CLayerList::Insert(int index, CLayer* layer) {
  if (!layer) return;
  index = std::clamp(index, 0, GetCount());
  Layers.insert(Layers.begin() + index, layer);
  MarkItemsDirty();
  OrderTopLayers();
}

CLayer* CLayerList::RemoveAt(int index) {
  CLayer* layer = GetAt(index);
  if (!layer) return nullptr;
  Layers.erase(Layers.begin() + index);
  // Rows hold pointers to layers, so they go now and not at the next build. The layer itself is
  // not deleted; it passes to the caller.
  FreeItems();
  MarkItemsDirty();
  // A layer out of the list is nobody's current layer.
  if (layer == g_currentLayer || layer->HasFlag(LF_ACTIVE)) {
    layer->SetFlag(LF_ACTIVE, false);
    SetActiveLayer(nullptr);
  }
  return layer;
}

bool CLayerList::Remove(CLayer* layer) { return RemoveAt(IndexOf(layer)) != nullptr; }

void CLayerList::RemoveAll() {
  UpdateLayersPanel(LayersPanelUpdate::Empty);
  FreeItems();
  MarkItemsDirty();
  // Taken out first, so that no layer is met in the list while it goes.
  std::vector<CLayer*> layers;
  layers.swap(Layers);
  for (CLayer* layer : layers) delete layer;
}

void CLayerList::Reset() {
  RemoveAll();
  SetActiveLayer(Add(new CLayer("Layer 1", true)));
}

void CLayerList::Move(int from, int to) {
  if (!IsValidIndex(from)) return;
  to = std::clamp(to, 0, GetCount());
  CLayer* layer = Layers[from];
  Layers.erase(Layers.begin() + from);
  // The target counts places before the removal, so it drops by one when the layer was taken out
  // in front of it. In A B C D, Move(0, 2) erases A, lowers 2 to 1 and gives B A C D: A stands
  // before C.
  if (from < to) --to;
  Layers.insert(Layers.begin() + to, layer);
  MarkItemsDirty();
}

void CLayerList::MoveToBefore(CLayer* layer, CLayer* other) {
  const int from = IndexOf(layer);
  const int to = IndexOf(other);
  if (from < 0 || to < 0 || from == to) return;
  Move(from, to);
}

void CLayerList::MoveAfter(CLayer* layer, CLayer* other) {
  const int from = IndexOf(layer);
  if (from < 0) return;
  // When the other layer is not in the list, IndexOf gives -1 and the layer goes to the front.
  Move(from, IndexOf(other) + 1);
}

void CLayerList::MoveToIndex(CLayer* layer, int index) {
  if (CLayer* other = GetAt(index)) MoveToBefore(layer, other);
}

void CLayerList::MoveToPosition(CLayer* layer, int index) {
  const int from = IndexOf(layer);
  if (from >= 0) Move(from, index);
}

bool CLayerList::MoveToFront(CLayer* layer) {
  const int index = IndexOf(layer);
  if (index < 1) return false;
  Layers.erase(Layers.begin() + index);
  Layers.insert(Layers.begin(), layer);
  MarkItemsDirty();
  return true;
}

bool CLayerList::OrderTopLayers() {
  bool moved = false;
  CLayer* dimensions = nullptr;
  CLayer* notes = nullptr;
  // A copy of the order: moving a layer to the front does not make the
  // walk see it twice.
  const std::vector<CLayer*> order = Layers;
  for (CLayer* layer : order) {
    if (layer->HasFlag(LF_ALWAYSONTOP)) moved |= MoveToFront(layer);
    if (layer->IsNamed("Dimensions")) dimensions = layer;
    if (layer->IsNamed("Notes")) notes = layer;
  }
  // These moves follow the walk, with Notes last, so the front reads Notes, Dimensions, then the
  // layers marked always on top.
  if (dimensions) moved |= MoveToFront(dimensions);
  if (notes) moved |= MoveToFront(notes);
  return moved;
}

void CLayerList::SetActiveLayer(CLayer* layer) {
  CLayer* candidate = nullptr;
  for (CLayer* each : Layers) {
    const bool usable = each == layer && (each->Flags & kUsableAsCurrent) == kUsableAsCurrent &&
                        !each->IsNeonDataLayer();
    each->SetFlag(LF_ACTIVE, usable);
    if (usable) candidate = each;
  }
  // Reached for null, for a layer not in this list, and for one that is hidden, locked or holds
  // neon data. When no default is found either, the current layer becomes null.
  if (!candidate) candidate = GetDefaultLayer();
  g_currentLayer = candidate;
  UpdateLayersPanel(LayersPanelUpdate::Repaint);
}

CLayer* CLayerList::GetDefaultLayer() {
  CLayer* found = nullptr;
  for (CLayer* layer : Layers) {
    if (layer->IsNamed("Layer 1") && layer->HasFlag(LF_CANBEACTIVE)) {
      found = layer;
      break;
    }
  }
  // "Layer 1" was accepted even when locked or hidden, as long as it can be active; a substitute
  // must be editable as well and hold no neon data.
  if (!found) {
    for (CLayer* layer : Layers) {
      if (!layer->IsNeonDataLayer() && layer->HasFlag(LF_CANBEACTIVE) && layer->HasFlag(LF_EDIT)) {
        found = layer;
        break;
      }
    }
  }
  if (found) found->SetFlag(LF_ACTIVE, true);
  return found;
}

CLayer* CLayerList::GetActiveLayer() {
  for (CLayer* layer : Layers)
    if (layer->HasFlag(LF_ACTIVE)) return layer;
  return GetDefaultLayer();
}

LONG CLayerList::GetActiveLayerId(CLayerList* list) {
  if (!list) return 0;
  return CLayer::GetId(list->GetActiveLayer());
}

int CLayerList::SetFlagOnAll(DWORD bits) {
  for (CLayer* layer : Layers) layer->SetFlag(bits, true);
  return GetCount();
}

int CLayerList::ClearFlagOnAll(DWORD bits) {
  for (CLayer* layer : Layers) layer->SetFlag(bits, false);
  return GetCount();
}

void CLayerList::SetLayerOptions(LONG bits) {
  LayerOptions |= bits;
  // The edit-all option unlocks the layers and is stored at once; other bits stay in memory until
  // a later write stores the whole word.
  if (!(bits & kLayerOptionEditAll)) return;
  SetFlagOnAll(LF_EDIT);
  WriteLayerOptions(LayerOptions);
}

void CLayerList::ClearLayerOptions(LONG bits, bool alsoLock) {
  LayerOptions &= ~bits;
  WriteLayerOptions(LayerOptions);
  if ((bits & kLayerOptionEditAll) && alsoLock) ClearFlagOnAll(LF_EDIT);
}

bool CLayerList::FixDuplicateLayerIDs() {
  bool changed = false;
  std::vector<LONG> seen;
  for (CLayer* layer : Layers) {
    if (std::find(seen.begin(), seen.end(), layer->GetId()) != seen.end()) {
      // The first holder keeps its number. With 3, 5, 3 the last layer moves by 5 + 1 - 3 = 3 to
      // 6, above the whole list, so it cannot clash with a layer further on.
      layer->AddToId(GetMaxLayerID() + 1 - layer->GetId());
      changed = true;
    }
    seen.push_back(layer->GetId());
  }
  return changed;
}

int CLayerList::ClearMoveMarkers() {
  for (CLayer* layer : Layers) layer->SetMoveMarker(0);
  return GetCount();
}

CLayerList* GetGlobalLayerList(bool recreate) {
  // The destructor sets g_globalList to null, which is what makes the next line build a new list.
  // Pointers to the old list and its layers are dead afterwards.
  if (recreate) delete g_globalList;
  if (!g_globalList) g_globalList = new CLayerList;
  return g_globalList;
}

CLayer* GetCurrentLayer() { return g_currentLayer; }

void ForgetCurrentLayer(const CLayer* layer) {
  // The destructor of CLayer calls this, so GetCurrentLayer answers null until the next
  // SetActiveLayer, not a deleted layer.
  if (layer && layer == g_currentLayer) g_currentLayer = nullptr;
}
