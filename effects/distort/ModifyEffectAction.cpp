/*
 * Swaps the state of one effect between two clones, taken before and after a change. The
 * constructor takes the first, SetAfter the second and then records the action, and Undo and Redo
 * both go through Restore.
 */
#include "effects/distort/ModifyEffectAction.h"

#include <cstring>
#include <string>

#include "core/logs/Trace.h"
#include "core/undo/ActionRecorder.h"
#include "graphics/Graphic.h"

CModifyEffectAction::CModifyEffectAction(CGraphic* graphic, SHORT type)
    : CAction("Modify Effect", __LINE__, __FILE__), type_(type), graphic_(graphic) {
  // Without such an effect before_ stays null, and Undo then changes nothing.
  if (CEffect* effect = graphic ? graphic->FindEffect(type) : nullptr) {
    before_ = effect->Clone();
    const std::string name = std::string("Modify ") + effect->GetName() + " Effect";
    SetName(name.c_str());
  }
}

CModifyEffectAction::~CModifyEffectAction() = default;

void CModifyEffectAction::SetAfter(const CEffect& effect) {
  after_ = effect.Clone();
  const std::string name = std::string("Modify ") + effect.GetName() + " Effect";
  SetName(name.c_str());
  CActionRecorder::Global().Add(this);
}

CBaseGraphic* CModifyEffectAction::GetGraphic() { return graphic_; }

// The effect is looked up by type on each call, so no pointer to it is kept between undo steps.
// The answer is 1 whether or not anything was copied.
int CModifyEffectAction::Restore(const CEffect* state) {
  CEffect* effect = graphic_ ? graphic_->FindEffect(type_) : nullptr;
  if (!effect || !state) return 1;
  effect->CopyFrom(*state);
  // The clones' distorter is long gone.
  effect->Editor = nullptr;
  return 1;
}

int CModifyEffectAction::Undo() {
  TraceMsg("CModifyEffectAction::Undo(%s)", GetName());
  return Restore(before_.get());
}

int CModifyEffectAction::Redo() {
  TraceMsg("CModifyEffectAction::Redo(%s)", GetName());
  return Restore(after_.get());
}
