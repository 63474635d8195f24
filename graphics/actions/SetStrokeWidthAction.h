// Undo of a change of a part's stroke width: the active stroke record's
// width before (at construction) and after (at commit), stored as the record
// holds it.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;

class CSetStrokeWidthAction : public CAction {
 public:
  // Named "Stroke Width".
  explicit CSetStrokeWidthAction(CBaseGraphic* graphic);
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

 private:
  void Apply(float width);

  CBaseGraphic* graphic_;
  float oldWidth_ = 0.0f;
  float newWidth_ = 0.0f;
};
