// ASCII hexadecimal image data: two upper-case digits a byte, lines of 72
// digits, no end-of-data marker.
#pragma once

#include "exchange/pdf/PDFEncoder.h"

class CPDFHexEncoder : public CPDFEncoder {
 public:
  using CPDFEncoder::CPDFEncoder;
  bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) override;
  std::string GetFilterName() const override { return "ASCIIHexDecode"; }
};
