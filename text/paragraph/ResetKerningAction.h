// "Reset Kerning" of one letter: its manual kerning back to 0.
#pragma once

#include "text/NewLetter.h"
#include "text/paragraph/LetterResetAction.h"

class CResetKerningAction : public CLetterResetAction {
 public:
  CResetKerningAction(CGraphic* graphic, const CNewLetter& letter)
      : CLetterResetAction("Reset Kerning", graphic, letter) {
    Start();
  }

 protected:
  void Keep(const CNewLetter& letter) override { kerning_ = letter.ManualKerning; }
  void Restore(CNewLetter& letter) const override { letter.ManualKerning = kerning_; }
  void Reset(CNewLetter& letter) const override { letter.ManualKerning = 0; }

 private:
  float kerning_ = 0;
};
