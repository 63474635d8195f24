// The ICC-based colour space of images that carry a colour profile: the
// array "[/ICCBased n 0 R]" naming the profile stream, which always follows
// it in the writer's list. Named after the profile file's base name; one
// for every profile however many images use it.
#pragma once

#include <string>

#include "exchange/pdf/PDFObject.h"

class CPDFICCColorSpace : public CPDFObject {
 public:
  explicit CPDFICCColorSpace(const std::string& name) : CPDFObject(kPDFKindICCSpace, 0) {
    name_ = name;
  }
  std::string GetBody() const override;
};
