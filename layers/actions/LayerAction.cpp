/*
 * Tracks who must free one layer: the list while it is in there, this action while it is out. The
 * derived steps change that state through TakeOut, PutBack and TakeOverIfOut.
 */
#include "layers/actions/LayerAction.h"

#include "layers/Layer.h"
#include "layers/LayerList.h"

CLayerAction::CLayerAction(const char* name, CLayer* layer, int line, const char* file)
    : CAction(name, line, file), layer_(layer), serial_(layer ? layer->GetSerial() : 0) {}

CLayerAction::CLayerAction(unsigned stringId, CLayer* layer, int line, const char* file)
    : CAction(stringId, line, file), layer_(layer), serial_(layer ? layer->GetSerial() : 0) {}

CLayerAction::~CLayerAction() {
  if (owns_ && LayerAlive()) delete layer_;
}

bool CLayerAction::LayerAlive() const { return CLayer::IsLive(layer_, serial_); }

bool CLayerAction::TakeOut(CLayerList& list) {
  // The serial check comes first, so a destroyed layer is not looked up in the list.
  if (!LayerAlive() || !list.Remove(layer_)) return false;
  owns_ = true;
  return true;
}

bool CLayerAction::PutBack(CLayerList& list, int index) {
  if (!owns_ || !LayerAlive()) return false;
  list.Insert(index, layer_);
  // The list has the layer again; were owns_ left set, the destructor would delete a listed layer.
  owns_ = false;
  return true;
}

void CLayerAction::TakeOverIfOut(const CLayerList& list) {
  owns_ = LayerAlive() && list.IndexOf(layer_) < 0;
}
