// CEPSData: an EPS file's thumbnail: the TIFF preview a DOS EPS binary
// file carries (it begins with the bytes C5 D0 D3 C6). A plain EPS file,
// or one whose preview is a metafile, has no thumbnail. User-interface
// thread only.
#pragma once

#include <string>

#include "ui/browsers/LYTData.h"

class CEPSData : public CLYTData {
 public:
  const char* GetKindExtension() const override { return ".EPS"; }
  const char* GetThumbnailExtension() const override { return ".EPS"; }
  bool Load() override;

  // The TIFF preview of the DOS EPS binary file's bytes; empty when the
  // bytes have no signature or their preview section is empty or lies
  // outside them.
  static std::string TiffPreview(const std::string& bytes);
};
