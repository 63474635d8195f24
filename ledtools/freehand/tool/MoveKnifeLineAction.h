// The undo step of a knife line whose end was dragged: the line before the
// drag and after it, by its index in the letter's knife lines. Made at the
// release of the drag; undo and redo write the line back, rebuild the
// letter's density regions and redraw the tool. User-interface thread
// only.
#pragma once

#include "core/undo/Action.h"
#include "led/KnifeLine.h"
#include "ledtools/freehand/FreeHandDraw.h"

class CRudevUvedTool::CMoveKnifeLineAction : public CAction {
 public:
  // Named "Move Knife Line"; keeps the old line and commits itself: the
  // tool's line at the index becomes the new line and the step is added
  // to the history.
  CMoveKnifeLineAction(CRudevUvedTool* tool, const KNIFELINE& oldLine, int index);
  void Commit() override;
  // Both answer 1 (done). A line the letter no longer has changes nothing.
  int Redo() override;
  int Undo() override;

  const KNIFELINE& GetOldLine() const { return oldLine_; }
  const KNIFELINE& GetNewLine() const { return newLine_; }

 private:
  void Apply(const KNIFELINE& line);

  CRudevUvedTool* tool_;
  int index_;
  KNIFELINE oldLine_;
  KNIFELINE newLine_;
};
