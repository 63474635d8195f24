// A form XObject: a piece of content written once (an LED module's shape)
// and placed by name wherever it is drawn.
#pragma once

#include "exchange/pdf/PDFObject.h"

class CPDFFormObj : public CPDFObject {
 public:
  // The box is left, bottom, right, top in the form's own units.
  CPDFFormObj(int creationNumber, std::string content, const std::string& name, const int box[4]);
  std::string GetBody() const override;

 private:
  std::string content_;
  int box_[4];
};
