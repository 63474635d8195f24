// The undo step "Add Exported Module Links" that a module drawing export
// records for each exported graphic. The links it stands for stay with the
// graphics: undo and redo do nothing and succeed.
#pragma once

#include "core/undo/Action.h"

class CAddExportedModuleLinks : public CAction {
 public:
  CAddExportedModuleLinks();
  int Undo() override;
  int Redo() override;
};
