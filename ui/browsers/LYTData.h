// CLYTData: a layout's thumbnail, shown through its ".LSS" snapshot beside
// it (the item's path is the snapshot's), else through the snapshot the
// layout file holds in front of or behind its data. Also the base of the
// EPS, JPEG and XML layout kinds, which hold their picture the same way.
// User-interface thread only.
#pragma once

#include <string>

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
  // The layout's own preview picture (a binary layout's snapshot, an XML
  // layout's or a layout database's thumbnail) into the picture; false,
  // with a 1-by-1 picture, when it has none.
  static bool LoadLayoutPicture(CLeadBitmap& picture, const std::string& layoutPath);

  CLeadBitmap picture_;
};
