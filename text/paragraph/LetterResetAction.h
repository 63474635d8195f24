// The undo step of one letter's per-letter value set back to its default
// (its rotation, kerning or scale): the value before is kept, and undo puts
// it back while the letter is still one of the paragraph's. The letter is
// found by its serial, so that letters inserted or deleted since neither
// move the step onto another letter nor leave it pointing nowhere. The
// kinds differ only in the value they keep.
#pragma once

#include "core/undo/Action.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class CNewLetter;

class CLetterResetAction : public CAction {
 public:
  // Records itself in the history at once.
  CLetterResetAction(const char* name, CGraphic* graphic, const CNewLetter& letter);
  CBaseGraphic* GetGraphic() override;
  int Undo() override;
  int Redo() override;

  // The letter of the paragraph with the serial, or null.
  CNewLetter* FindLetter() const;

 protected:
  // The value kept, put back, or set to the default.
  virtual void Keep(const CNewLetter& letter) = 0;
  virtual void Restore(CNewLetter& letter) const = 0;
  virtual void Reset(CNewLetter& letter) const = 0;
  // Keeps the letter's value; the derived constructors call it.
  void Start();

 private:
  int Apply(bool restore);

  CGraphic* graphic_;
  DWORD serial_;
};
