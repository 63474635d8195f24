// Undo of a change of the page: its size, the grid and a shift of every
// object of the layout (a page fitted to its contents moves the objects by
// minus the page's new lower-left corner).
#pragma once

#include "core/undo/Action.h"
#include "editor/guides/Grid.h"

class CPartEditor;

class CLayoutChangeAction : public CAction {
 public:
  // Takes the page size and the grid now as the state before. Named
  // "Change Layout" unless a name is given. Acts on the layout editor (the
  // current part editor while there is none) unless an editor is given.
  CLayoutChangeAction(const char* name, float dx, float dy, CPartEditor* editor = nullptr);
  // Moves every object by (-dx, -dy) when the shift is not zero, takes the
  // page size and grid now as the state after, records the action and
  // refreshes the active store.
  void Commit() override;
  int Redo() override;
  int Undo() override;

 private:
  // Shifts the objects, sets the page and the grid, regenerates.
  void Apply(float dx, float dy, float width, float height, const CGrid& grid);

  CPartEditor* editor_;
  float dx_;
  float dy_;
  float widthBefore_ = 0;
  float heightBefore_ = 0;
  float widthAfter_ = 0;
  float heightAfter_ = 0;
  CGrid gridBefore_;
  CGrid gridAfter_;
};
