// The two marker actions of the layout-wide clip-path commands, which a
// command records before and after its change so that undo and redo
// replay the layout's state in order around it: CSetHasClipPathAction
// ("Set Has Clipping Path") recomputes whether the layout has clip paths,
// updates every group and drops the raster engine's clip masks;
// CUpdateAllAction ("Update All") regenerates every graphic and redraws.
// Both do the same on undo and redo, and add themselves to the open group
// (or the history) when made.
#pragma once

#include "core/undo/Action.h"

class CSetHasClipPathAction : public CAction {
 public:
  CSetHasClipPathAction();
  int Redo() override;
  int Undo() override;
};

class CUpdateAllAction : public CAction {
 public:
  CUpdateAllAction();
  int Redo() override;
  int Undo() override;
};
