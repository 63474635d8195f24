/*
 * Swaps a layer between two names copied into the action, one taken on construction and one in
 * Commit, so the rename has to happen between the two.
 */
#include "layers/actions/LayerNameChangeAction.h"

#include <cstring>

#include "core/undo/ActionRecorder.h"
#include "layers/LayerListRefresh.h"

namespace {
constexpr unsigned kChangeLayerName = 50079;
}  // namespace

CLayerNameChangeAction::CLayerNameChangeAction(CLayer* layer)
    : CLayerAction(kChangeLayerName, layer, __LINE__, __FILE__) {
  // The whole kNameSize bytes are copied, so GetName must point to a buffer at least that long.
  if (layer) std::memcpy(oldName_, layer->GetName(), sizeof oldName_);
}

CLayerNameChangeAction::~CLayerNameChangeAction() = default;

void CLayerNameChangeAction::Commit() {
  if (LayerAlive()) std::memcpy(newName_, GetLayer()->GetName(), sizeof newName_);
  CActionRecorder::Global().Add(this);
}

void CLayerNameChangeAction::SetNameAndRebuild(const char* name) {
  if (LayerAlive()) GetLayer()->SetName(name);
  // The pane is rebuilt even when the layer is gone.
  UpdateLayersPanel(true);
}

int CLayerNameChangeAction::Undo() {
  SetNameAndRebuild(oldName_);
  return ACTION_DONE;
}

int CLayerNameChangeAction::Redo() {
  SetNameAndRebuild(newName_);
  return ACTION_DONE;
}
