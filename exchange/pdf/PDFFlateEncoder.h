// Flate image data: zlib's one-call compression at the default level.
#pragma once

#include "exchange/pdf/PDFEncoder.h"

class CPDFFlateEncoder : public CPDFEncoder {
 public:
  using CPDFEncoder::CPDFEncoder;
  // Throws CPSOutError "Flate encoding error #n" for a zlib error.
  bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) override;
  std::string GetFilterName() const override { return "FlateDecode"; }
};
