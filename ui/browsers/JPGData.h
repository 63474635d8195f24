// CJPGData: a ".JPEG" file's thumbnail: the small picture its Exif block
// carries, else the whole image when the file is smaller than
// "_nMaxBrowserPreviewFileSize". User-interface thread only.
#pragma once

#include <string>

#include "ui/browsers/LYTData.h"

class CJPGData : public CLYTData {
 public:
  const char* GetKindExtension() const override { return ".JPG"; }
  const char* GetThumbnailExtension() const override { return ".JPG"; }
  bool Load() override;
};
