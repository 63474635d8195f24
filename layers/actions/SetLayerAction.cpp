/*
 * Moves a graphic between two layers by identifier, so the step holds no layer pointer that could
 * outlive its layer.
 */
#include "layers/actions/SetLayerAction.h"

#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"
#include "layers/Layer.h"
#include "layers/LayerListRefresh.h"

namespace {
constexpr unsigned kSetLayerName = 50108;
}  // namespace

CSetLayerAction::CSetLayerAction(CGraphic* graphic, const CLayer* layer)
    : CAction(kSetLayerName, __LINE__, __FILE__),
      graphic_(graphic),
      oldId_(graphic ? graphic->GetLayerId() : -1),
      newId_(CLayer::GetId(layer)) {}

// The old identifier was read from the graphic during construction; made after the change, the
// step would undo to the new layer.
CSetLayerAction::~CSetLayerAction() = default;

void CSetLayerAction::Commit() { CActionRecorder::Global().Add(this); }

CBaseGraphic* CSetLayerAction::GetGraphic() { return graphic_; }

void CSetLayerAction::Apply(LONG id) {
  // Without a graphic the -1 kept as the old identifier is not applied, and nothing is refreshed.
  if (!graphic_) return;
  graphic_->SetLayerId(id);
  graphic_->Update(0, 0);
  RefreshAfterLayerChange();
}

int CSetLayerAction::Undo() {
  Apply(oldId_);
  return ACTION_DONE;
}

int CSetLayerAction::Redo() {
  Apply(newId_);
  return ACTION_DONE;
}
