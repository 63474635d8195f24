// The undo step of a per-letter transform (width and height factors, slant,
// shear, rotation) of the selected letters, or of all letters when the
// selection is empty: each covered letter's transform before the change,
// and at the commit after it. Both directions put the records back into the
// covered letters in index order and lay the paragraph out again. The
// covered letters are fixed when the step is made.
#pragma once

#include <vector>

#include "core/undo/Action.h"
#include "graphics/devicedata/PLACEMENT.h"

class CGraphic;
class CParaText;

class CParaTextSelectionTransformAction : public CAction {
 public:
  // Takes the records before; the graphic must hold a paragraph. With all
  // (the operation changes every letter) every letter is covered, whatever
  // the selection.
  CParaTextSelectionTransformAction(const char* name, CGraphic* graphic, bool all);
  CBaseGraphic* GetGraphic() override;
  // Takes the records after and hands the action to the history.
  void Commit() override;
  int Undo() override { return Apply(before_); }
  int Redo() override { return Apply(after_); }

  bool CoversAll() const { return all_; }
  int GetFirst() const { return first_; }
  int GetEnd() const { return end_; }

 private:
  std::vector<PLACEMENT> Read() const;
  int Apply(const std::vector<PLACEMENT>& records);
  bool Covers(int index) const { return all_ || (index >= first_ && index < end_); }

  CGraphic* graphic_;
  CParaText* paragraph_;
  int first_ = 0;
  int end_ = 0;
  bool all_ = true;
  std::vector<PLACEMENT> before_;
  std::vector<PLACEMENT> after_;
};
