// CCasmateAI: the EPS importer flavour of the files whose "%%Creator" begins
// with "ScanVec CASmate". Its "q" after three numbers is an RGB colour; the rest is read as
// Illustrator.
#pragma once

#include "exchange/eps/AdobeIllustrator.h"

class CCasmateAI : public CAdobeIllustrator {
 public:
  const char* GetName() const override { return "ScanVec CASmate AI"; }
  bool IsCreator(const std::string& creator) const override;
  int ClassifyLine(const char* line) const override;
};
