// COutlineEffectPropBar: the property bar "Outline Effect" (33064) of the
// outline effect tool: the outline distance (9039) and its percentage of
// the effect's reference height (9038), the second pair (9139, 9140), the
// check boxes Leave Original (20010), the restriction flag (20012, shown
// only) and Combine (20013), Remove and Done. Typed values go to the
// running outline effect tool. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

constexpr int kOutlineEffectPropBarShowId = 33064;

class COutlineEffectPropBar : public CPropBar {
 public:
  COutlineEffectPropBar();
  ~COutlineEffectPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The running tool's distances, percentages and flags, its updating
  // guard raised so that the boxes' change notices are not taken as typing.
  void ValuesToControls() override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  // The check boxes and Remove go to the running tool.
  bool OnBarCommand(UINT id) override;
};

COutlineEffectPropBar* GetOutlineEffectPropBar();
