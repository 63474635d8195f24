// CAdobeIllustrator: the EPS importer flavour of the files whose "%%Creator" begins
// with "Adobe Illustrator". It knows the grey fill "g" and the clip paths ("h W n", a line ending
// in "W").
#pragma once

#include "exchange/eps/EPSImporter.h"

class CAdobeIllustrator : public CEPSImporter {
 public:
  const char* GetName() const override { return "Adobe Illustrator"; }
  bool IsCreator(const std::string& creator) const override;
  int ClassifyLine(const char* line) const override;
};
