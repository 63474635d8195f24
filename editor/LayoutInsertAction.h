// Undo of adding a graphic to the layout: undo takes the part out of the
// editor's graphic list (its item kept, marked absent) and restores the
// selection of the time the part was added; redo puts it back and selects
// it.
#pragma once

#include "core/undo/Action.h"

class CGraphic;
class CPartEditor;

class CLayoutInsertAction : public CAction {
 public:
  // Named "Add Text '%s'" for a text line or character, else
  // "Add Graphic '%s'", unless a name is given.
  CLayoutInsertAction(CPartEditor* editor, CGraphic* graphic, const char* name = nullptr);
  CBaseGraphic* GetGraphic() override;
  int Redo() override;
  int Undo() override;

 private:
  CPartEditor* editor_;
  CGraphic* graphic_;
  CBaseGraphic* previousSelection_;
};
