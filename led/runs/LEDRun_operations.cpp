// Run operations that change which run owns a module.
#include <memory>

#include "led/runs/LEDRun.h"
#include "led/runs/LEDRuns.h"

// The run keeps everything before its second start module. With starts at 0, 2 and 4 among five
// modules, it keeps 0 and 1, and two new runs take 2 to 3 and 4.
void CLEDRun::SplitAtStartModules(CLEDRuns& runs) {
  int starts = 0;
  std::unique_ptr<CLEDRun> current;
  for (int i = 0; i < GetModuleCount();) {
    if (GetModule(i)->IsRunStart() && ++starts >= 2) {
      if (current) runs.AppendValidRun(current);
      current = std::make_unique<CLEDRun>();
    }
    if (starts >= 2) {
      // Removal moves the next module to index i, so i must not advance.
      current->AddModule(RemoveModuleAt(i));
      continue;
    }
    ++i;
  }
  if (current) runs.AppendValidRun(current);
  runs.SetModuleRuns();
}
