// The undo action of a change of a graphic's blend: it keeps the blend
// record and the two fill colours (a blend switched on may give the graphic
// a fill colour) before and after the change, and swaps them back; while
// the raster engine draws, colour adjustments that the swap changes are
// previewed on the drawn surface (ApplyBitmapAdjustments).
#pragma once

#include "bitmaps/blends/Blender.h"
#include "bitmaps/Color6.h"
#include "core/undo/Action.h"

class CGraphic;

class CBlenderChangeAction : public CAction {
 public:
  // Takes the before-state of the graphic's blend now.
  CBlenderChangeAction(CGraphic* graphic, const char* name, int line, const char* file);

  std::size_t GetSize() const override { return sizeof(CBlenderChangeAction); }
  // Takes the after-state and records the action.
  void Commit() override;
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

 private:
  struct State {
    CBlender Blend;
    CColor6 FillColor;
    CColor6 StyleFillColor;
  };
  void Take(State& state) const;
  // Gives the graphic the state; nothing when the graphic is gone.
  int Give(const State& state);

  CGraphic* m_graphic;
  State m_before;
  State m_after;
};
