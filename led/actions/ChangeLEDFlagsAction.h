// The undo step of a change to a graphic's LED flag word (LEDF_ bits of
// its LED data, such as "LED Module at End of Run" and "Omit Single Module
// at End of Stroke"): the word when the step is made and at its commit.
// Undo and redo put the word back and regenerate the graphic.
//
// Calling order: make the step, change the flags, Commit (which hands the
// step to AddAction). User-interface thread only.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CChangeLEDFlagsAction : public CAction {
 public:
  // Named with the text as given (not translated).
  CChangeLEDFlagsAction(CGraphic* graphic, const char* name);
  void Commit() override;
  // Both answer 1 (done).
  int Redo() override;
  int Undo() override;

  DWORD GetOldFlags() const { return oldFlags_; }
  DWORD GetNewFlags() const { return newFlags_; }

 private:
  void Apply(DWORD flags);

  DWORD oldFlags_ = 0;
  DWORD newFlags_ = 0;
  CGraphic* graphic_;
};
