// Placed modules found and changed by their position in a graphic's runs:
// the run index and, in that run's list of placed modules, the module
// index, both from 0. The LED edit and freehand tools and their undo
// actions keep positions instead of pointers, which a rebuilt run makes
// stale.
#pragma once

class CGraphic;
class CLEDModule;

struct LEDModulePosition {
  int run = 0;
  int module = 0;
  bool operator==(const LEDModulePosition&) const = default;
  bool IsFound() const { return run >= 0 && module >= 0; }
};

inline constexpr LEDModulePosition kModuleNotFound{-1, -1};

// The position of the placed module (compared by address, runs and modules
// in order); kModuleNotFound (-1, -1) when the graphic has no runs or the module
// is not one of them, so that no caller takes a missing module for the
// first module of the first run.
LEDModulePosition FindModuleInRuns(const CGraphic* graphic, const CLEDModule* module);
// The placed module at the position; null outside the runs.
CLEDModule* GetModuleAtPosition(const CGraphic* graphic, LEDModulePosition position);
// Copies the record into the placed module there (CLEDModule::Assign, and
// the record's power supply); the module stays linked to its run. False
// when there is none.
bool ReplaceModuleAtPosition(const CGraphic* graphic, const CLEDModule& record,
                             LEDModulePosition position);
// Stores the two values as the placed module's position (x, y); false when
// there is none.
bool SetModuleAtPosition(const CGraphic* graphic, float x, float y, LEDModulePosition position);
// Regenerates the graphic's tube and LED data, updating it before and after.
void RegenLEDGraphic(CGraphic* graphic);
