// CRasterizePropBar: the property bar "Rasterize" (33073) of the rasterize
// tool: the resolution in dots per inch, the bitmap's width and height in
// pixels (each follows the others), the margin as a percentage of the
// graphic's height, the oversampling factor, Replace, Transparent (only
// with an anti-aliasing drawing engine) and Done. Done rasterizes the
// tool's graphic as one undo step "Rasterize" and stores the values under
// "RasterizeDPI", "RasterizeOversample", "RasterizeReplace",
// "RasterizeTrans" and "RasterizeMargin". The colour well "Background
// Color" (9074) starts with the page's background colour and is the
// background of a bitmap rasterized without transparency.
// User-interface thread only.
#pragma once

#include "ui/colour/ColorPickCtrl.h"
#include "ui/propbars/PropBar.h"

class CCmdUI;
class CGraphic;

constexpr int kRasterizePropBarShowId = 33073;

enum RasterizeBarItem : int {
  kRzDpi = 7744,
  kRzWidth = 7747,
  kRzHeight = 7748,
  kRzMargin = 7827,
  kRzOversample = 7746,
  kRzReplace = 7569,
  kRzTransparent = 7571,
  kRzBackground = 9074,
  kRzDone = 23366,
};

class CRasterizePropBar : public CPropBar {
 public:
  CRasterizePropBar();
  ~CRasterizePropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void OnInitialUpdate() override;
  void CreateItems() override;
  void ClearSelection() override { graphic_ = nullptr; }
  void UpdateBar() override;
  void ValuesToControls() override { UpdateBar(); }
  int GetHelpID() override { return 533; }
  std::string GetHelpTopic() override { return "c/IDH_RASTERIZE"; }
  // Done: one undo step "Rasterize", the values stored, the layout tool.
  void OnApply() override;
  void OnPreview() override { Rasterize(false); }
  // A typed item: the resolution, width and height follow each other.
  void Apply(CWnd* control, int reason) override;
  void SettingOf(int id);
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // The tool's graphic rendered with the bar's values into the tool's
  // preview; with apply and Replace on, the preview takes the graphic's
  // place (scaled to its true size plus the margins, on its centre) and the
  // graphic is deleted with its undo step. False without a result.
  bool Rasterize(bool apply);

  // A colour picked while the tool runs becomes the background colour.
  void SetBackground(const CColor6& colour) { background_.SetColor(colour); }
  CColorPickCtrl& BackgroundWell() { return background_; }

  CGraphic* GetGraphic() const { return graphic_; }
  float GetResolution() const { return resolution_; }

 private:
  void ReadItems();
  // The true width and height of the graphic, without margin.
  bool Size(float& width, float& height) const;
  void ShowPixels();

  CGraphic* graphic_ = nullptr;
  float resolution_ = 72;
  float oversampling_ = 1;
  bool replace_ = true;
  bool transparent_ = true;
  float margin_ = 0.05f;
  CColorPickCtrl background_;
};

// The program's rasterize bar, or null.
CRasterizePropBar* GetRasterizePropBar();
