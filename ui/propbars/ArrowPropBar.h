// CArrowPropBar: the property bar "Arrow" (33132) of the arrow tool. It
// shows whether the selected arrow has the default shape ("Default
// Shape", checked when its shares equal the stored defaults, which it
// compares with .4, .4, .1 and 0 when none are stored), stores the
// arrow's shares as the default of new arrows when that box is checked,
// and switches the arrow tool's constraint ("Constrain", the setting
// "ArrowConstrain", default 1). It joins the selection, property-bar and
// post-edit notifiers while it lives. User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CGraphic;

constexpr int kArrowBarConstrain = 7788;
constexpr int kArrowBarDefaultShape = 7789;
constexpr int kArrowPropBarShowId = 33132;

class CArrowPropBar : public CPropBar {
 public:
  CArrowPropBar();
  ~CArrowPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  void ClearSelection() override { arrow_ = nullptr; }
  void UpdateBar() override;
  int GetHelpID() override { return 357; }
  std::string GetHelpTopic() override { return "c/IDH_ARROWTOOL"; }
  int GetToolCommand() override { return kArrowPropBarShowId; }
  void Apply(CWnd* control, int reason) override;
  void OnApply() override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  int OnObjectModified(int kind, CBaseGraphic* graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;
  // Shows the preview graphic (else the source) for a moment, then the
  // current arrow again.
  int PreviewObject(CBaseGraphic* source, CBaseGraphic* preview, bool update);

  // The commands of the two check boxes, with the state they take.
  void OnConstrain(bool checked);
  void OnDefaultShape(bool checked);

  CGraphic* GetArrow() const { return arrow_; }
  bool IsConstrained() const { return constrain_ != 0; }
  bool IsDefaultShapeChecked() const { return defaultShape_ != 0; }

 private:
  void SetCheck(int id, bool on);
  CGraphic* arrow_ = nullptr;
  int constrain_ = 1;
  int defaultShape_ = 0;
};

// The program's arrow bar, or null.
CArrowPropBar* GetArrowPropBar();
