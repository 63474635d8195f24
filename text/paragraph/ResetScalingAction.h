// "Reset Scaling" of one letter: its width and height factors back to 1.
#pragma once

#include "text/NewLetter.h"
#include "text/paragraph/LetterResetAction.h"

class CResetScalingAction : public CLetterResetAction {
 public:
  CResetScalingAction(CGraphic* graphic, const CNewLetter& letter)
      : CLetterResetAction("Reset Scaling", graphic, letter) {
    Start();
  }

 protected:
  void Keep(const CNewLetter& letter) override {
    scaleX_ = letter.ScaleX;
    scaleY_ = letter.ScaleY;
  }
  void Restore(CNewLetter& letter) const override {
    letter.ScaleX = scaleX_;
    letter.ScaleY = scaleY_;
  }
  void Reset(CNewLetter& letter) const override { letter.ScaleX = letter.ScaleY = 1; }

 private:
  double scaleX_ = 1;
  double scaleY_ = 1;
};
