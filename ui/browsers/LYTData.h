// CLYTData: a layout's thumbnail, shown through its ".LSS" snapshot beside
// it (the item's path is the snapshot's). Also the base of the EPS and JPEG
// kinds, which hold their picture the same way. User-interface thread only.
#pragma once

#include "bitmaps/LeadBitmap.h"
#include "ui/browsers/BrowserFileThumbnailData.h"

class CLYTData : public CBrowserFileThumbnailData {
 public:
  CLYTData();
  const char* GetKindExtension() const override { return ".LYT"; }
  const char* GetThumbnailExtension() const override { return ".LSS"; }
  void Unload() override;
  // The snapshot read at its own depth; loaded when that succeeded.
  bool Load() override;
  void Draw(HDC dc, int x, int y) override;
  void DrawScaled(HDC dc, int x, int y, int w, int h) override;
  const CLeadBitmap& GetPicture() const { return picture_; }

 protected:
  CLeadBitmap picture_;
};
