// The undo step of removing every hard return of a paragraph: each line
// feed becomes a space, and a paragraph without a frame or wrap of its own
// wraps at twice its width. Undo puts each line feed back at its letter and
// the wrap width and flags as they were.
#pragma once

#include <vector>

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CRemoveAllHardReturnsAction : public CAction {
 public:
  explicit CRemoveAllHardReturnsAction(CGraphic* graphic);
  CBaseGraphic* GetGraphic() override;
  // Makes the change, recording the line feeds afresh; also the redo.
  void Do();
  int Redo() override;
  int Undo() override;

  const std::vector<int>& GetLineFeeds() const { return lineFeeds_; }

 private:
  void Regenerate();

  CGraphic* graphic_;
  float wrapWidth_ = 0;
  DWORD flags_ = 0;
  std::vector<int> lineFeeds_;
};
