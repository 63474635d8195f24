// CPolygonPropBar: the property bar "Polygon" (33021) of the parametric
// shapes (rounded rectangles and polygons, `PF2_ROUNDEDRECT` and
// `PF2_POLYGON`). It shows and edits the shape's height, width, corner
// radius (negative: notched corners), two inline amounts and number of
// sides, and offers: "Convert to Static Graphic", "Alter Aspect -
// Polygon" ("PolyAlterAspect": the height and width change apart; off, the
// other size item follows the shape's own aspect), notched and round
// corners, "Create Separate Objects" (the inlines split off into a new
// shape, one undo group "Extract Inlines"), "Scaled" (`PF6_SHAPE_CORNERS_
// SCALED`: a size change only rescales the shape, its corners and inlines
// with it), "Auto apply" and "Done". Each apply with mode bit 1 is one
// undo step "Polygon Change". User-interface thread only.
#pragma once

#include <string>

#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CGraphic;

enum PolygonPropBarId : int {
  kPolyHeight = 9060,
  kPolyWidth = 9059,
  kPolyRadius = 8959,
  kPolyInline = 9062,
  kPolySecondInline = 9082,
  kPolySides = 9061,
  kPolyConvertStatic = 23533,
  kPolyAlterAspect = 23583,
  kPolyNotched = 23471,
  kPolyRound = 23468,
  kPolySeparate = 24888,
  kPolyScaled = 6192,
  kPolyAutoApply = 23595,
  kPolyNormalize = 23447,
};
constexpr int kPolygonPropBarShowId = 33021;

class CPolygonPropBar : public CPropBar {
 public:
  CPolygonPropBar();
  ~CPolygonPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  void ClearSelection() override { shape_ = nullptr; }
  void UpdateBar() override;
  int GetHelpID() override { return 106; }
  std::string GetHelpTopic() override { return "c/IDH_POLYGON"; }
  int GetToolCommand() override { return kPolygonPropBarShowId; }
  // The values of the items into the shape; the changed item decides the
  // size change (mode bit 1: one undo step and back to the layout tool).
  void Apply(CWnd* control, int reason) override;
  // Without a graphic the boxes are empty: leaving one applies nothing
  // and asks for no number.
  LRESULT OnEditKillFocus(WPARAM ignored, CWnd* control) override;
  void OnPreview() override;
  void OnApply() override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  int OnObjectModified(int kind, CBaseGraphic* graphic) override;
  int PreviewObject(CBaseGraphic* source, CBaseGraphic* preview, bool update);
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;
  void OnUpdateCommand(CCmdUI* cmdUI) override;

  // Apply by the id of the changed item (0: none of the size items).
  void ApplyItem(int changedId, int mode);
  // The horizontal stretch baked into the outline, keeping the centre.
  void NormalizeShape();
  // "Create Separate Objects".
  void ExtractInlines();
  void ToggleScaled();
  void ToggleAlterAspect();
  void ConvertToStatic();

  CGraphic* GetShape() const { return shape_; }
  bool IsAlterAspect() const { return alterAspect_ != 0; }
  bool CanExtractInlines() const;

 private:
  CGraphic* ValidShape();
  void Show(int id, float value);
  void Reselect();

  CGraphic* shape_ = nullptr;
  int alterAspect_ = 1;
};

CPolygonPropBar* GetPolygonPropBar();
