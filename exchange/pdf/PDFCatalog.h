// The document catalog of a written PDF file: always object 1, naming the
// page tree root.
#pragma once

#include "exchange/pdf/PDFObject.h"

class CPDFCatalog : public CPDFObject {
 public:
  CPDFCatalog(int number, int pagesNumber)
      : CPDFObject(kPDFKindCatalog, number), pages_(pagesNumber) {}
  std::string GetBody() const override;

 private:
  int pages_;
};
