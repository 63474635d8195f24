// CShadowEffectPropBar: the property bar "Shadow" (33065) of the shadow
// effect tool: the outline amount (9039) and its percentage of the
// reference size (9038), the outline angle tolerance (20007), the
// horizontal and vertical shift (8965, 8966) and the perspective
// percentage (17047); the face buttons (23688 with the face, 23689 with the
// face cut out), the extruded and perspective buttons (23692, 23693, not
// offered by this tool), Done and Help. Typed values go to the running
// shadow effect tool. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

constexpr int kShadowEffectPropBarShowId = 33065;

class CShadowEffectPropBar : public CPropBar {
 public:
  CShadowEffectPropBar();
  ~CShadowEffectPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The running tool's amount, percentage and shift, its updating flag
  // raised so that the boxes' change notices are not taken as typing.
  void ValuesToControls() override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  // The face buttons' checks, the two shadow kinds greyed, Done enabled
  // while a shift is typed.
  void OnUpdateCommand(CCmdUI* cmdUI) override;
};

CShadowEffectPropBar* GetShadowEffectPropBar();
