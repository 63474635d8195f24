// The layers of the open layout in z-order (index 0 is the topmost), with
// the current layer, the one that carries LF_ACTIVE. The list owns its
// layers. There is one list in the program (GetGlobalLayerList).
#pragma once

#include <vector>

#include "platform/windows/WinTypes.h"

class CLayer;

class CLayerList {
 public:
  // The default layer "Layer 1", made current; the options from the
  // setting "LayerOptions" (default "0").
  CLayerList();
  virtual ~CLayerList();
  CLayerList(const CLayerList&) = delete;
  CLayerList& operator=(const CLayerList&) = delete;

  int GetCount() const { return static_cast<int>(Layers.size()); }
  // Null outside 0 .. count - 1.
  CLayer* GetAt(int index) const;
  int IndexOf(const CLayer* layer) const;
  // True, and the index, when a layer has the identifier.
  bool FindId(LONG id, int* index) const;
  CLayer* GetLayerById(LONG id) const;

  // Appends the layer at the bottom (the list takes it over), then keeps
  // the top layers on top; answers the layer.
  CLayer* Add(CLayer* layer);
  // Deletes every layer; the list is empty afterwards.
  void RemoveAll();
  // Deletes every layer and starts again with the default layer "Layer 1",
  // made current, as a new list has.
  void Reset();
  // "Notes" on top, "Dimensions" second, then the always-on-top layers;
  // true when anything moved.
  bool OrderTopLayers();
  // Moves the layer at index 1 or more to the front; true when it moved.
  bool MoveToFront(CLayer* layer);

  // The requested layer becomes current when it is shown, editable, may be
  // current and holds no neon data; otherwise the default layer does.
  void SetActiveLayer(CLayer* layer);
  // "Layer 1" when it may be current, else the first layer that holds no
  // neon data, may be current and is editable; it gets LF_ACTIVE. Null
  // when none qualifies.
  CLayer* GetDefaultLayer();
  // The first layer with LF_ACTIVE, else the default layer.
  CLayer* GetActiveLayer();
  // Its identifier, -1 when there is none; 0 for a null list.
  static LONG GetActiveLayerId(CLayerList* list);

  LONG GetLayerOptions() const { return LayerOptions; }

  // The layer of that name; with create, a missing one is made (a new
  // layer with a new identifier, added at the bottom). Null when there is
  // none and create is false, or for a null or empty name.
  CLayer* FindLayer(const char* name, bool create);

 private:
  std::vector<CLayer*> Layers;
  LONG LayerOptions = 0;
};

// The program's layer list, made on first use; with recreate a new one
// replaces it. User-interface thread only.
CLayerList* GetGlobalLayerList(bool recreate);
// The layer that SetActiveLayer chose last; null when there is none.
CLayer* GetCurrentLayer();
