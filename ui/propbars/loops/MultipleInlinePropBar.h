// CMultipleInlinePropBar: the property bar "Multiple Inline" (33044) of
// the multiple inline tool: the inline amount (9062, a length), the same
// as a percentage of the object's height (251), "use half" (20134),
// "inside out" (20135) and Done (23366), which runs the inlines and
// returns to the layout tool. The settings "m_nMIInline", "m_bMIUseHalf"
// and "m_bMIInsideOut" keep the values. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CGraphic;

class CMultipleInlinePropBar : public CPropBar {
 public:
  CMultipleInlinePropBar();
  ~CMultipleInlinePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  void OnInitialUpdate() override;
  void UpdateBar() override;
  void ClearSelection() override { m_pPartShown = nullptr; }
  // Done: the inlines of the part, then the layout tool.
  void Apply(CWnd* control, int reason) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;

  void SetPart(CGraphic* part, double height);
  // The number typed in the percent item (a trailing "%" allowed).
  double GetPercentText() const;
  // Runs the inlines with the bar's values; answers the parts done.
  int RunInlines();

  float m_Amount = 1;
  int m_bUseHalf = 0;
  int m_bInsideOut = 0;
  double m_Height = 0;
  CGraphic* m_pPartShown = nullptr;
};

// The program's Multiple Inline bar, or null.
CMultipleInlinePropBar* GetMultipleInlinePropBar();
