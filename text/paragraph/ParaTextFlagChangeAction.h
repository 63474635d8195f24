// The undo step of a change of a paragraph's flag word (the justification
// commands): the word before, and at the commit the word after; both
// directions lay the paragraph out again.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CParaTextFlagChangeAction : public CAction {
 public:
  CParaTextFlagChangeAction(const char* name, CGraphic* graphic);
  CBaseGraphic* GetGraphic() override;
  void Commit() override;
  int Undo() override { return Apply(before_); }
  int Redo() override { return Apply(after_); }

 private:
  int Apply(DWORD flags);

  CGraphic* graphic_;
  DWORD before_ = 0;
  DWORD after_ = 0;
};
