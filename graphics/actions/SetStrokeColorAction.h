// Undo of a change of a graphic's stroke colour: the colour and the kind of
// the current stroke record before (at construction) and after (at commit).
#pragma once

#include "bitmaps/Color6.h"
#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CBaseGraphic;

class CSetStrokeColorAction : public CAction {
 public:
  // Named "Stroke Color"; the old colour is the one given or the current
  // stroke record's, the old kind always the record's.
  CSetStrokeColorAction(CBaseGraphic* graphic, const CColor6* oldColor = nullptr);
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

 private:
  void Apply(const CColor6& color, LONG kind);

  CBaseGraphic* graphic_;
  CColor6 oldColor_;
  CColor6 newColor_;
  LONG oldKind_ = 0;
  LONG newKind_ = 0;
};
