// The page tree root of a written PDF file: one kid, the page.
#pragma once

#include "exchange/pdf/PDFObject.h"

class CPDFPages : public CPDFObject {
 public:
  CPDFPages(int number, int pageNumber) : CPDFObject(kPDFKindPages, number), page_(pageNumber) {}
  std::string GetBody() const override;

 private:
  int page_;
};
