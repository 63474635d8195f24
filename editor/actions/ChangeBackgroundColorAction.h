// The undo action of a change of the layout's background colour ("Change
// Background Color"). It holds the colour before and after; undo and redo
// put the one of their side on the program's layout page and redraw the
// whole window. A cleared colour (model 0) means no background.
#pragma once

#include "bitmaps/Color6.h"
#include "core/undo/Action.h"

class CLayoutEditor;

class CChangeBackgroundColorAction : public CAction {
 public:
  CChangeBackgroundColorAction(CLayoutEditor* editor, const CColor6& before, const CColor6& after);

  int Redo() override;
  int Undo() override;

  const CColor6& GetBefore() const { return before_; }
  const CColor6& GetAfter() const { return after_; }

 private:
  void Apply(const CColor6& color);

  CLayoutEditor* editor_;
  CColor6 before_;
  CColor6 after_;
};
