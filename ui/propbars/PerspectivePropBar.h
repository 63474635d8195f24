// CPerspectivePropBar: the property bar "Perspective" (33043) of the
// perspective distorter: the X axis (7718), distance (7721) and Y axis
// (7722) boxes, Remove (7726) and Done. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

constexpr int kPerspectivePropBarShowId = 33043;
constexpr int kPerspectiveRemove = 7726;

class CPerspectivePropBar : public CPropBar {
 public:
  CPerspectivePropBar();
  ~CPerspectivePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  // The current distorter's three values, its updating count raised.
  void ValuesToControls() override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

CPerspectivePropBar* GetPerspectivePropBar();
