// The undo action of a change of a text's alignment ("Align Text"). It
// keeps the alignment code before the change and the one at commit; undo
// and redo set the code again the way the justify command does, keeping
// the text's reference point, so the letters return to where they stood.
#pragma once

#include "core/undo/Action.h"

class CBaseGraphic;

class CTextJustifyAction : public CAction {
 public:
  // Takes the graphic's present alignment as the one before (0 for null).
  explicit CTextJustifyAction(CBaseGraphic* graphic);

  // Takes the alignment after, saves the graphic to the active store and
  // appends the action to the history.
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

  int GetBefore() const { return before_; }
  int GetAfter() const { return after_; }

 private:
  void Apply(int alignment);

  CBaseGraphic* graphic_;
  int before_;
  int after_ = 0;
};

// Sets a text's alignment code (0 left, 1 centred, 2 right) so that its
// reference point stays where it is on the layout: the letters move by the
// change and the origin the other way; then the letter positions are
// rebuilt and the graphic regenerated. Nothing for a graphic that is no
// part.
void SetTextAlignmentKeepingPosition(CBaseGraphic* graphic, int alignment);
