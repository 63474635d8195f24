// The stroke row of the layers panel: its swatch is the stroke colour;
// deleting it removes the graphic's stroke colour as one undo step;
// switching it off hides the stroke (PF6 bit 0x4000000).
#pragma once

#include "layers/GrProp.h"

class CStrokeProp : public GrProp {
 public:
  explicit CStrokeProp(CGraphic* graphic);

  std::string GetName() const override { return "Stroke"; }
  bool HasSwatch() const override;
  COLORREF GetSwatchColor() const override;
  void Delete() override;
};
