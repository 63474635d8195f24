// A font resource of the page: one of the standard Type 1 fonts named by
// its PostScript name, referred to in the content as "F1", "F2" ...
#pragma once

#include "exchange/pdf/PDFObject.h"

class CPDFFont : public CPDFObject {
 public:
  CPDFFont(int creationNumber, int index, std::string fontName);
  std::string GetBody() const override;
  const std::string& GetFontName() const { return fontName_; }

 private:
  std::string fontName_;
};
