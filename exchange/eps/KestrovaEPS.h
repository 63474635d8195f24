// CKestrovaEPS: the EPS importer flavour of the files whose "%%Creator" begins
// with "Kestrova". The generic rules read them (the program's own EPS writer puts the same header).
#pragma once

#include "exchange/eps/EPSImporter.h"

class CKestrovaEPS : public CEPSImporter {
 public:
  const char* GetName() const override { return "Kestrova"; }
  bool IsCreator(const std::string& creator) const override;
};
