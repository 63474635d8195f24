// Undo of adding a graphic to the layout: undo takes the part and the
// graphics made from it out of the editor's graphic list (their items kept,
// marked absent) and restores the selection of the time the part was added;
// redo puts them back (a dynamic contour is made again instead), marks the
// part to regenerate its dependants and selects it.
#pragma once

#include "core/undo/Action.h"
#include <vector>

class CGraphic;
class CPartEditor;

class CLayoutInsertAction : public CAction {
 public:
  // Named "Add Text '%s'" for a text line or character, else
  // "Add Graphic '%s'", unless a name is given.
  CLayoutInsertAction(CPartEditor* editor, CGraphic* graphic, const char* name = nullptr);
  CBaseGraphic* GetGraphic() override;
  // The graphic's state goes to the active store when the history takes
  // the action.
  void OnAdded() override;
  int Redo() override;
  int Undo() override;

 private:
  CPartEditor* editor_;
  CGraphic* graphic_;
  CBaseGraphic* previousSelection_;
  // The dependants the last undo took out with the graphic.
  std::vector<CGraphic*> removedDependants_;
};
