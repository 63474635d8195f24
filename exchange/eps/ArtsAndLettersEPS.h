// CArtsAndLettersEPS: the EPS importer flavour of the files whose "%%Creator" begins
// with "Arts \& Letters". Its "b*" fills.
#pragma once

#include "exchange/eps/EPSImporter.h"

class CArtsAndLettersEPS : public CEPSImporter {
 public:
  const char* GetName() const override { return "Arts & Letters"; }
  bool IsCreator(const std::string& creator) const override;
  int ClassifyLine(const char* line) const override;
};
