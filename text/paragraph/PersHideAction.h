// The undo step of hiding a letter of a paragraph (an extracted letter
// stays in the paragraph, hidden by bit 0x100 of its flag word): the flag
// word before the change and at the commit. The letter is kept by its index:
// the paragraph's letters move in memory whenever one is inserted.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CPersHideAction : public CAction {
 public:
  // Takes the letter's flag word as the state before.
  CPersHideAction(CGraphic* graphic, int letter, const char* name = "Persistent Hide");
  CBaseGraphic* GetGraphic() override;
  // Takes the flag word after, saves the graphic to the active store and
  // hands the action to the history.
  void Commit() override;
  int Undo() override { return Apply(before_); }
  int Redo() override { return Apply(after_); }

  DWORD GetBefore() const { return before_; }
  DWORD GetAfter() const { return after_; }

 private:
  int Apply(DWORD flags);

  CGraphic* graphic_;
  int letter_;
  DWORD before_ = 0;
  DWORD after_ = 0;
};
