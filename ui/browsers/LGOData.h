// CLGOData: a logo file's thumbnail, read from its ".LGS" companion beside
// it (a BMP file of (size + 1) x (size + 1) pixels). A logo without a
// companion of that size has no thumbnail and draws nothing. User-interface
// thread only.
#pragma once

#include "bitmaps/LeadBitmap.h"
#include "ui/browsers/BrowserFileThumbnailData.h"

class CLGOData : public CBrowserFileThumbnailData {
 public:
  const char* GetKindExtension() const override { return ".LGO"; }
  const char* GetThumbnailExtension() const override { return ".LGO"; }
  bool IsLoaded() const override { return loaded_; }
  void Unload() override;
  bool Load() override;
  // The picture unscaled at (x, y), stretched to w x h.
  void Draw(HDC dc, int x, int y) override;
  void DrawScaled(HDC dc, int x, int y, int w, int h) override;

 private:
  CLeadBitmap picture_;
};
