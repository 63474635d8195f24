// CSignLabEPS: the EPS importer flavour of the files whose "%%Creator" begins
// with "SignLab". Its "B" fills without a stroke and "S" strokes.
#pragma once

#include "exchange/eps/EPSImporter.h"

class CSignLabEPS : public CEPSImporter {
 public:
  const char* GetName() const override { return "SignLab"; }
  bool IsCreator(const std::string& creator) const override;
  int ClassifyLine(const char* line) const override;
};
