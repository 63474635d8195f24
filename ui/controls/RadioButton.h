// CRadioButton: a radio button over the layer's standard button, as
// property bars place them in their slots. The bar that adds it becomes its
// owner, and a click tells the owner (its radio-click operation) before the
// bar's own command routing sees it. The object belongs to its creator.
// User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CEditBoxOwner;

class CRadioButton : public CWnd {
 public:
  // Checked when state is not 0.
  // Only the tests call it; defined in tests/support/probes.
  void SetCheck(int state) const;

  void SetOwnerBar(CEditBoxOwner* bar) { ownerBar_ = bar; }
  CEditBoxOwner* GetOwnerBar() const { return ownerBar_; }

 protected:
  bool OnReflectedCommand(WORD code) override;

 private:
  CEditBoxOwner* ownerBar_ = nullptr;
};
