// The undo step of taking a paragraph text out of its frame: the frame is
// unlinked and deleted, and the text wraps at its own width instead. Undo
// links the frame again, puts it back into the layout and lays the text out
// in it.
#pragma once

#include "core/undo/Action.h"

class CGraphic;

class CRemoveFrameAction : public CAction {
 public:
  // Removes the frame at once.
  CRemoveFrameAction(CGraphic* text, CGraphic* frame);
  CBaseGraphic* GetGraphic() override;
  // Hands the action to the history.
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  void Remove();

  CGraphic* text_;
  CGraphic* frame_;
};
