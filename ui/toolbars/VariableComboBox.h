// A combo box that lists the template text fields: it fills itself as soon
// as its window exists. User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"

class CVariableComboBox : public CComboBox {
 protected:
  void OnCreated() override;
};
