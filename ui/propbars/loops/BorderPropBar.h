// CBorderPropBar: the property bar "Borders" (33036) of the border tool:
// the corner list (9098), the thickness (9097), corner width and height
// (9095, 9096) and border width and height (9102, 9103), Delete Corner
// (24060) and Apply (23366). The boxes act through the tool's command
// handler; a new corner chosen in the list is applied at once, without
// undo. The bar owns the corner list. User-interface thread only.
#pragma once

#include "tools/border/BorderCorner.h"
#include "ui/propbars/PropBar.h"
#include "ui/propbars/loops/BorderCornerComboBox.h"

class CBorderPropBar : public CPropBar {
 public:
  CBorderPropBar();
  ~CBorderPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  std::string GetHelpTopic() override { return "c/IDH_BORDERPROPBAR"; }
  void UpdateBar() override;
  // The list's choice, the boxes read back, and the border applied
  // without undo.
  void Apply(CWnd* control, int reason) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // Reads the corner files again, keeping the selection by index.
  void ReloadCorners();
  // The selected entry (null without one) and its index (-1).
  CBorderCorner* GetSelectedCorner();
  int GetSelectedIndex();
  void SelectCorner(int index);
  const CBorderCornerList& GetCorners() const { return corners_; }
  // Delete Corner: the current entry's file goes from the disk at once.
  void DeleteCurrentCorner();
  // The Apply button: applied with undo, and back to the layout tool.
  void ApplyAndFinish();
  bool IsRefreshSuppressed() const { return suppressRefresh_; }
  void SetRefreshSuppressed(bool on) { suppressRefresh_ = on; }

 private:
  // The five boxes into the tool's record and rectangle.
  void ReadBoxes();
  CBorderCornerList corners_;
  CBorderCornerComboBox combo_;
  int selected_ = -1;
  bool suppressRefresh_ = false;
};

// The program's Borders bar, or null.
CBorderPropBar* GetBorderPropBar();
