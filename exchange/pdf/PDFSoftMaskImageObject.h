// The soft mask of an RGB image: the source's alpha, one grey byte a
// pixel, reduced like its image. Always written in ASCII base-85; named
// "Im<n>" with its creation number, and written directly after its image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/pdf/PDFObject.h"

class CLeadBitmap;

class CPDFSoftMaskImageObject : public CPDFObject {
 public:
  CPDFSoftMaskImageObject(int creationNumber, const CLeadBitmap& source, const char* caption,
                          bool reduce);
  ~CPDFSoftMaskImageObject() override;

  bool CountsProgress() const override { return true; }
  std::string GetBody() const override;

  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const std::vector<std::uint8_t>& GetAlpha() const { return alpha_; }

 private:
  std::vector<std::uint8_t> alpha_;
  int width_ = 0;
  int height_ = 0;
  std::string caption_;
};
