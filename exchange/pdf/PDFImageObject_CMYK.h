// A CMYK image XObject: the four inks of every pixel of a CMYK bitmap, in
// ASCII base-85, colour space /DeviceCMYK, never masked or shared.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/pdf/PDFObject.h"

class CLeadBitmap;

class CPDFImageObject_CMYK : public CPDFObject {
 public:
  CPDFImageObject_CMYK(int creationNumber, const CLeadBitmap& source, const char* caption,
                       int intent);
  ~CPDFImageObject_CMYK() override;

  bool CountsProgress() const override { return true; }
  std::string GetBody() const override;

 private:
  std::vector<std::uint8_t> inks_;
  int width_ = 0;
  int height_ = 0;
  std::string caption_;
  int intent_;
};
