// CLiveLightsAction: one undo step over the lights of a letter's light list
// (the live LED tool's placements, moves, inserts and deletions). The
// lights belong to the graphic's list and are not copied with the graphic,
// so the step keeps the list's lights as records (position, marker size,
// module record, flags) from before the change and, at commit, after it;
// undo and redo make the list's lights anew from the one or the other,
// attached to the graphic's cells when it has them. User-interface thread
// only.
#pragma once

#include <vector>

#include "core/undo/Action.h"
#include "led/modules/LEDModule.h"
#include "platform/windows/WinTypes.h"

class CGraphic;
class LEDLightArray;

class CLiveLightsAction : public CAction {
 public:
  // What a light of the list is made from again.
  struct LightRecord {
    float x = 0;
    float y = 0;
    float markerSize = 0;
    DWORD flags = 0;
    CLEDModule module;
  };

  // Keeps the graphic's lights as they are now.
  CLiveLightsAction(const char* name, CGraphic* graphic, int line, const char* file);

  // Takes the lights as they are after the change and hands the step to
  // the history; false (the step deleted by the caller) when nothing
  // changed.
  bool CommitIfChanged();
  int Undo() override;
  int Redo() override;
  CBaseGraphic* GetGraphic() override;
  std::size_t GetSize() const override;

  // The records of a light list, in list order.
  static std::vector<LightRecord> RecordLights(const LEDLightArray* lights);
  // The list's lights replaced by lights made from the records.
  static void RestoreLights(CGraphic& graphic, const std::vector<LightRecord>& records);
  // Whether two record lists place the same lights the same way.
  static bool SameLights(const std::vector<LightRecord>& a, const std::vector<LightRecord>& b);

  // Called after undo or redo rebuilt a graphic's lights, so that a tool
  // holding pointers to them lets go of them; null for none.
  using RestoredHook = void (*)(CGraphic* graphic);
  static void SetRestoredHook(RestoredHook hook);

 private:
  void Apply(const std::vector<LightRecord>& records);

  CGraphic* graphic_;
  std::vector<LightRecord> before_;
  std::vector<LightRecord> after_;
};
