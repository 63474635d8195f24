// An undo step that rebuilds a graphic's dynamic effects when it is undone
// or redone. The layers list box records one before and one after it moves
// a graphic, so that both ends of the step rebuild the effects.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;

class CRegenEffects : public CAction {
 public:
  // Makes the step and records it at once (the history owns it then, or
  // drops it where nothing is recorded).
  static void Record(CBaseGraphic* graphic);
  ~CRegenEffects() override;
  // Recorded by Record already; nothing more.
  void Commit() override;
  int Undo() override;
  int Redo() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }

 private:
  explicit CRegenEffects(CBaseGraphic* graphic);

  CBaseGraphic* graphic_;
};
