// The undo action that regenerates the whole layout: undone or redone, at
// its own place among the actions of its group, it runs RegenLayout on the
// layout editor. Commands that change a graphic record it after making the
// graphic's own action and before committing that, so that it stands ahead
// of it in the history.
#pragma once

#include "core/undo/Action.h"

class CRegenLayoutAction : public CAction {
 public:
  // Named "Regenerate Layout".
  CRegenLayoutAction(int line, const char* file);
  int Redo() override;
  int Undo() override;
};

// Records a new CRegenLayoutAction in the open group (or the history).
void AddRegenLayoutAction(int line, const char* file);
