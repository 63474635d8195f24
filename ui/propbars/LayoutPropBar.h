// CLayoutPropBar: the property bar "Layout" (show command 33019) of the
// page itself, shown while nothing is selected and by the layout size and
// layout properties commands. It shows the page's width and height and the
// grid spacing, and carries the buttons Default Layout Size, Grid, Snap To
// Grid, Show Guidelines, Snap to Guidelines, the size-drag lock, colour
// management on or off and Apply.
// It has no tool: every apply writes the four values into the layout editor
// as one "Change Layout" undo step and shows the whole page.
//
// A size box holding 0 or nothing leaves that side unchanged; a grid box
// takes 0 (no grid on that axis). A colour offered to the bar is answered
// as taken, so a colour click with nothing selected never falls through.
// User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/PropBar.h"

constexpr int kLayoutPropBarShowId = 33019;
constexpr UINT kLayoutPropBarCreationId = 1061;
// The items, in the order of the bar.
constexpr int kLayoutBarHeight = 19040;
constexpr int kLayoutBarWidth = 19039;
constexpr int kLayoutBarGridX = 19037;
constexpr int kLayoutBarGridY = 19038;
// The layout editor's colour-management switch (IDPB_LAYOUT_COLOR_MANAGED).
constexpr int kLayoutBarColorManaged = 24081;
// The bar's own commands.
constexpr int kLayoutBarDefaultSize = 7905;
constexpr int kLayoutBarApply = 23548;

class CLayoutPropBar : public CPropBar {
 public:
  CLayoutPropBar();
  ~CLayoutPropBar() override;

  // Makes the bar window in the frame with the creation id, docked and
  // hidden, its items left for the first showing; 1, or -1 when the window
  // cannot be made.
  int Create(CWnd* frame, UINT creationId);
  // The frame's generic maker: Create with the creation id.
  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;

  // The items on the first showing, then the values of the layout.
  void OnInitialUpdate() override;
  void CreateItems() override;
  bool IsPropertyBar() const override { return true; }
  // Every colour is taken and nothing changes.
  bool OnUpdateColor(TOOLCOLORRECORD colour, DWORD flags) override;
  // The page's width and height and the grid spacing into the boxes.
  void UpdateBar() override;
  int GetHelpID() override { return 28; }
  std::string GetHelpTopic() override { return "c/IDH_LAYOUTPROPS"; }
  int GetToolCommand() override { return kLayoutPropBarShowId; }
  // The boxes into the layout as one "Change Layout" step (see the file
  // comment); the page is fitted when its size changed.
  void Apply(CWnd* control, int reason) override;
  void ApplyFocused() override;
  // Refreshes from the layout whatever the graphic; 1.
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM object) override;
  bool OnBarCommand(UINT id) override;
  // While the bar shows, the view offers it every command first: it takes
  // its own two and the update of Default Layout Size.
  bool OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // The default size of new layouts takes the size boxes (each only when
  // not 0) and is stored with the default raster-effect resolution.
  void OnDefaultLayoutSize();
  // Always enabled; checked while the size boxes hold the default size.
  void OnUpdateDefaultLayoutSize(CCmdUI* cmdUI);

  bool HasItems() const { return itemsAdded_; }

 protected:
  // Fits the page-bound graphics to the new page size.
  virtual void FitPageBoundGraphics();

 private:
  bool itemsAdded_ = false;
};

