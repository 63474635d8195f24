// The page's content stream: the operators the driver collected, stored
// uncompressed with their length in bytes.
#pragma once

#include "exchange/pdf/PDFObject.h"

class CPDFStream : public CPDFObject {
 public:
  CPDFStream(int number, std::string text)
      : CPDFObject(kPDFKindStream, number), text_(std::move(text)) {}
  std::string GetBody() const override;

 private:
  std::string text_;
};
