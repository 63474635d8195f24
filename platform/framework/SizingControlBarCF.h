// CSizingControlBarCF: the gripper bar whose band is a flat caption with the
// bar's title in it (the window text). User-interface thread only.
#pragma once

#include "platform/framework/SizingControlBarG.h"

class CSizingControlBarCF : public CSizingControlBarG {
 protected:
  // The band in the button-face colour with the title, then the hide
  // button.
  void PaintCaption(HDC dc, const RECT& client) override;
  // The band's rectangle beside the client rectangle, up to (not over) the
  // hide button.
  virtual RECT GetCaptionBand(const RECT& client) const;
};
