// CToolboxProxy: what the toolbar image library reads of a toolbox to build
// its image strip: the number of entries of its command list, entry i, and
// the index of the fly-out marker image the library puts after them.
#pragma once

#include "ui/toolbars/ToolBarImages.h"

class CToolboxProxy : public CCommandImageList {
 public:
  virtual void SetFlyoutMarkerImage(int index) = 0;
};
