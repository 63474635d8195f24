// The category picker of image fills: a drop-down list of the image-fill
// library's categories ("(All)" first). User-interface thread only.
#pragma once

#include "platform/framework/ComboBox.h"

class CTiledImageCatComboBox : public CComboBox {
 public:
  // Empties the list and adds the library's categories in order.
  void FillCategories();

 protected:
};
