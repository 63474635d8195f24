// "Reset Rotation" of one letter: its rotation back to 0.
#pragma once

#include "text/NewLetter.h"
#include "text/paragraph/LetterResetAction.h"

class CResetRotationAction : public CLetterResetAction {
 public:
  CResetRotationAction(CGraphic* graphic, const CNewLetter& letter)
      : CLetterResetAction("Reset Rotation", graphic, letter) {
    Start();
  }

 protected:
  void Keep(const CNewLetter& letter) override { rotation_ = letter.Rotation; }
  void Restore(CNewLetter& letter) const override { letter.Rotation = rotation_; }
  void Reset(CNewLetter& letter) const override { letter.Rotation = 0; }

 private:
  double rotation_ = 0;
};
