// A combo box that lists the template text fields: it fills itself as soon
// as its window exists. User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"

class CVariableComboBox : public CComboBox {
 public:
  // Takes over a dialog's combo box window and fills it; the object lets
  // the window go when the dialog destroys it.
  bool Attach(HWND combo);

 protected:
  void OnCreated() override;
};
