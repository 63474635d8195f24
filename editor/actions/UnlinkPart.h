// Undo of taking a part out of the layout: the part's item stays in the
// editor's graphic list, marked absent, so undo puts the same item back and
// every pointer to it held by other actions stays valid.
#pragma once

#include "core/undo/Action.h"

class CGraphic;
class CPartEditor;

class CUnlinkPart : public CAction {
 public:
  // With the select flag, undo selects the part again and redo drops the
  // selection.
  CUnlinkPart(CPartEditor* editor, CGraphic* part, bool select);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

 private:
  CPartEditor* editor_;
  CGraphic* part_;
  bool select_;
};
