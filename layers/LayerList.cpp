#include "layers/LayerList.h"

#include <algorithm>

#include "app/SettingsStore2.h"
#include "layers/Layer.h"

namespace {

CLayerList* g_globalList = nullptr;
CLayer* g_currentLayer = nullptr;

constexpr DWORD kUsableAsCurrent = LF_VIEW | LF_EDIT | LF_CANBEACTIVE;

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

void CLayerList::Reset() {
  RemoveAll();
  SetActiveLayer(Add(new CLayer("Layer 1", true)));
}

void CLayerList::RemoveAll() {
  for (CLayer* layer : Layers) {
    if (layer == g_currentLayer) g_currentLayer = nullptr;
    delete layer;
  }
  Layers.clear();
}

CLayer* CLayerList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? Layers[index] : nullptr;
}

int CLayerList::IndexOf(const CLayer* layer) const {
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

CLayer* CLayerList::Add(CLayer* layer) {
  if (!layer) return nullptr;
  Layers.push_back(layer);
  OrderTopLayers();
  return layer;
}

bool CLayerList::MoveToFront(CLayer* layer) {
  const int index = IndexOf(layer);
  if (index < 1) return false;
  Layers.erase(Layers.begin() + index);
  Layers.insert(Layers.begin(), layer);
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
  if (!candidate) candidate = GetDefaultLayer();
  g_currentLayer = candidate;
}

CLayer* CLayerList::GetDefaultLayer() {
  CLayer* found = nullptr;
  for (CLayer* layer : Layers) {
    if (layer->IsNamed("Layer 1") && layer->HasFlag(LF_CANBEACTIVE)) {
      found = layer;
      break;
    }
  }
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

CLayerList* GetGlobalLayerList(bool recreate) {
  if (recreate) delete g_globalList;
  if (!g_globalList) g_globalList = new CLayerList;
  return g_globalList;
}

CLayer* GetCurrentLayer() { return g_currentLayer; }

CLayer* CLayerList::FindLayer(const char* name, bool create) {
  if (!name || !*name) return nullptr;
  for (CLayer* layer : Layers)
    if (layer->IsNamed(name)) return layer;
  return create ? Add(new CLayer(name, false)) : nullptr;
}
