// CDimPropBar: the property bar "Dimension" (show command 33016, creation
// id 1062) of the dimension tool: the current dimension's length (typing a
// length other than 0 fixes the label at it, 0 lets it be computed), the
// arrowhead length, label height and line width of all dimensions (the
// settings "Globals.DimArrowLength", "Globals.DimTextHeight" and
// "Globals.DimLineWidth"), and the tool's buttons: "Auto Calculated
// Dimensions", create mode, diagonal snaps, linking, the three arrowheads,
// "White Dimensions", delete and help. Each apply is one undo step
// "Dimensions". It registers with the property-bar notifier while it
// lives. User-interface thread only.
#pragma once

#include "ui/propbars/PropBar.h"

class CGraphic;

// The items.
constexpr int kDimBarLength = 19052;
constexpr int kDimBarArrowLength = 19059;
constexpr int kDimBarTextHeight = 19062;
constexpr int kDimBarLineWidth = 5019;

class CDimPropBar : public CPropBar {
 public:
  CDimPropBar();
  ~CDimPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  int GetToolCommand() override;
  std::string GetHelpTopic() override { return "c/IDH_DIMENSIONS"; }
  void ClearSelection() override { object_ = nullptr; }
  // With a dimension: its length and the three settings; else empty boxes.
  void UpdateBar() override;
  // See the file comment.
  void Apply(CWnd* control, int reason) override;
  // A dimension of the layout becomes the editor's current graphic and the
  // bar's dimension; any other graphic leaves the bar without one, a group
  // is ignored.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  // Code 1 (the notifier's reset) clears the dimension first.
  int OnSelChange(WPARAM code, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  CGraphic* GetDimension() const { return object_; }

 private:
  CGraphic* object_ = nullptr;
};

// The program's Dimension bar, or null.
CDimPropBar* GetDimPropBar();
