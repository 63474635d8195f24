// CCorelEPS: the EPS importer flavour of the files whose "%%Creator" begins
// with "Corel". Its "B" fills without a stroke, "s" and "S" stroke without closing and "@c" closes
// the path.
#pragma once

#include "exchange/eps/EPSImporter.h"

class CCorelEPS : public CEPSImporter {
 public:
  const char* GetName() const override { return "Corel"; }
  bool IsCreator(const std::string& creator) const override;
  int ClassifyLine(const char* line) const override;
};
