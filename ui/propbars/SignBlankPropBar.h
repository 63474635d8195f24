// CSignBlankPropBar: the property bar "Sign Blank" (33023) of a sign
// blank, a part flagged `PF3_SIGNBLANK` that stands for the blank panel of
// a sign. It shows the blank's name, height and width, its two inline
// amounts and its two distances from the edge (kept as shares of the
// blank's base height, shown in layout units), and switches whether the
// blank is plotted (`PF3_PLOTSIGNBLANK`). A changed height or width scales
// the blank about its centre and shows the other size; each apply is one
// undo step "Sign Blank Change". The frame shows the bar when a sign
// blank is selected. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CGraphic;

enum SignBlankPropBarId : int {
  kSbName = 18964,
  kSbHeight = 9060,
  kSbWidth = 9059,
  kSbInline = 9062,
  kSbEdge = 9099,
  kSbSecondInline = 9067,
  kSbSecondEdge = 9101,
  kSbToggle = 13476,
  kSbPlot = 23532,
  kSbAutoApply = 23523,
};
constexpr int kSignBlankPropBarShowId = 33023;

class CSignBlankPropBar : public CPropBar {
 public:
  CSignBlankPropBar();
  ~CSignBlankPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  void ClearSelection() override { blank_ = nullptr; }
  void UpdateBar() override;
  int GetToolCommand() override { return kSignBlankPropBarShowId; }
  void Apply(CWnd* control, int reason) override;
  // Without a graphic the boxes are empty: leaving one applies nothing
  // and asks for no number.
  LRESULT OnEditKillFocus(WPARAM ignored, CWnd* control) override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  int OnObjectModified(int kind, CBaseGraphic* graphic) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // Apply by the id of the changed item.
  void ApplyItem(int changedId);
  void TogglePlot();

  CGraphic* GetBlank() const { return blank_; }

 private:
  CGraphic* ValidBlank();
  CGraphic* blank_ = nullptr;
};

