// Undo of a change of a graphic's fill colour. Made before the change (the
// old colour given, or the graphic's own), committed after it: the action is
// then named "Fill Color: <new colour>" and goes to the open step.
#pragma once

#include "bitmaps/Color6.h"
#include "core/undo/Action.h"

class CBaseGraphic;

class CSetFillColorAction : public CAction {
 public:
  CSetFillColorAction(CBaseGraphic* graphic, const CColor6* oldColor = nullptr);
  void Commit() override;
  CBaseGraphic* GetGraphic() override { return graphic_; }
  int Redo() override;
  int Undo() override;

  // The fill colour of a part, or the common colour of a group's members.
  static CColor6 FillColorOf(CBaseGraphic* graphic);

 private:
  void Apply(const CColor6& color);

  CBaseGraphic* graphic_;
  CColor6 oldColor_;
  CColor6 newColor_;
};

// A graphic made by a dynamic effect ("Dynamic Outline", "Dynamic Outline
// 2", "Dynamic Outline 3", "Dynamic Shadow" while the shadow is on) carries
// its colour into the effect settings of its source, so that the next
// rebuild keeps it; any other graphic changes nothing.
void FollowDynamicEffectColor(CBaseGraphic* graphic, const CColor6& color);
