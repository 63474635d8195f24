// JPEG (DCT) image data: the bitmap saved as a JFIF file in memory at the
// quality of the setting Globals.PDF_JPEGComp100.
#pragma once

#include "exchange/pdf/PDFEncoder.h"

class CPDF_JPEG_DCT_Encoder : public CPDFEncoder {
 public:
  // The bitmap's pixel bytes are not needed: the JPEG is made from it.
  explicit CPDF_JPEG_DCT_Encoder(const CLeadBitmap* bitmap)
      : CPDFEncoder(std::vector<std::uint8_t>()) {
    bitmap_ = bitmap;
  }
  // False, with the reason in a warning box, when the bitmap cannot be
  // encoded.
  bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) override;
  std::string GetFilterName() const override { return "DCTDecode"; }
};
