// CSpherePropBar: the property bar "Sphere" (33040) of the spherical
// distorter: the viewing distance (23696, step 0.1) and Done. A distance of
// 0 is not applied. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

constexpr int kSpherePropBarShowId = 33040;

class CSpherePropBar : public CPropBar {
 public:
  CSpherePropBar();
  ~CSpherePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // With a value other than 0 in the box: that distance, then the commit.
  void Apply(CWnd* control, int reason) override;
  void ValuesToControls() override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
};

CSpherePropBar* GetSpherePropBar();
