// The base of the undo actions that work on one layer of the program's
// layer list. It remembers the layer by address and serial number, so that
// a layer destroyed meanwhile (the list emptied by a load) is recognised
// and left alone, and it owns the layer while the action has taken it out
// of the list: an action dropped by the history frees a layer it holds
// then, and never one that is back in the list.
#pragma once

#include <cstdint>

#include "core/undo/Action.h"

class CLayer;
class CLayerList;

class CLayerAction : public CAction {
 public:
  CLayerAction(const char* name, CLayer* layer, int line, const char* file);
  CLayerAction(unsigned stringId, CLayer* layer, int line, const char* file);
  // Frees the layer when the action holds it out of the list.
  ~CLayerAction() override;

  CLayer* GetLayer() const { return layer_; }
  // The layer still exists.
  bool LayerAlive() const;
  // The action holds the layer out of the list.
  bool OwnsLayer() const { return owns_; }

 protected:
  // Takes the layer out of the list and holds it; false when it is not
  // there (or no longer exists).
  bool TakeOut(CLayerList& list);
  // Puts the held layer back at the index; false when the action does not
  // hold it.
  bool PutBack(CLayerList& list, int index);
  // After the change was made by its caller: the action holds the layer
  // exactly when it is not in the list.
  void TakeOverIfOut(const CLayerList& list);

 private:
  CLayer* layer_;
  std::uint64_t serial_;
  bool owns_ = false;
};
