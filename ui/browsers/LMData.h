// CLMData: an XML layout's (".lm") thumbnail, read from the "thumbnail"
// element inside the layout itself; the item's path is the layout's.
// User-interface thread only.
#pragma once

#include "ui/browsers/LYTData.h"

class CLMData : public CLYTData {
 public:
  const char* GetKindExtension() const override { return ".LM"; }
  const char* GetThumbnailExtension() const override { return ".LM"; }
  // The layout's thumbnail; loaded when the layout holds one.
  bool Load() override;
};
