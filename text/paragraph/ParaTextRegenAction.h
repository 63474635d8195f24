// The undo step that lays a paragraph out again around a structural change:
// recorded once before and once after the change, so that both undo and
// redo leave the paragraph laid out, its bar refreshed and the editor told.
#pragma once

#include "core/undo/Action.h"

class CGraphic;

class CParaTextRegenAction : public CAction {
 public:
  // Hands itself to the history at once.
  explicit CParaTextRegenAction(CGraphic* graphic);
  CBaseGraphic* GetGraphic() override;
  int Undo() override { return Apply(); }
  int Redo() override { return Apply(); }

  // The layout both directions run: the paragraph regenerated in full with
  // the graphic updated, then the editor told that its graphics changed.
  static void Relayout(CGraphic* graphic);

 private:
  int Apply();

  CGraphic* graphic_;
};
