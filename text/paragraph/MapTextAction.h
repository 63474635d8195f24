// The undo step of mapping a paragraph onto a circle or along a path: the
// paragraph's link to the shape and its before and after spacing, its
// letters' rotations and slants (the mapping turns them along the shape),
// and the shape's PF5 word, each before the change and at the commit.
#pragma once

#include <vector>

#include "core/undo/Action.h"
#include "graphics/base/LINKID.h"
#include "platform/windows/WinTypes.h"

class CGraphic;

class CMapTextAction : public CAction {
 public:
  // Takes the values before; the text must hold a paragraph.
  CMapTextAction(const char* name, CGraphic* text, CGraphic* shape);
  CBaseGraphic* GetGraphic() override;
  // Takes the values after and hands the action to the history.
  void Commit() override;
  int Undo() override;
  int Redo() override;

 private:
  struct State {
    LINKID link;
    DWORD shapeFlags = 0;
    float before = 0;
    float after = 0;
    // Each letter's rotation and slant, in the letters' order.
    std::vector<double> turns;
  };
  State Read() const;
  int Apply(const State& state);

  CGraphic* text_;
  CGraphic* shape_;
  State before_;
  State after_;
};
