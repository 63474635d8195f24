// ASCII base-85 image data: groups of four bytes as five characters ("z"
// for four zero bytes), full lines of 73 characters, "~>" and CR LF at the
// end.
#pragma once

#include "exchange/pdf/PDFEncoder.h"

class CPDFASCII85Encoder : public CPDFEncoder {
 public:
  using CPDFEncoder::CPDFEncoder;
  bool Encode(std::vector<std::uint8_t>& out, const std::vector<std::uint8_t>& in) override;
  std::string GetFilterName() const override { return "ASCII85Decode"; }

 private:
  void PutGroup(std::uint32_t group, int bytes);
  void PutChar(char c);

  static constexpr int kLineLength = 72;
  int column_ = 0;
  std::vector<std::uint8_t>* out_ = nullptr;
};
