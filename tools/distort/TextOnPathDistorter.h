// CTextOnPathDistorter: the editor of a text's guide path. It keeps an
// editable path graphic, drawn over the text in the text's own transform,
// and a text-on-path effect; every change of the path is copied into the
// effect, which the distortion base plays over its working copy of the
// text. Started on a text without the effect it gives the text an S-shaped
// Bezier from its bottom-left to its bottom-right corner.
//
// The path is edited node by node with the modal vector operations (node,
// arc, arc centre, line and Bezier control-point drags), Shift-click turns
// an arc into a line and a line into an arc, and the bar adds or deletes
// the last curve, turns the selected element into a Bezier or an arc and
// sets the radius of the selected arc. Each edit is one step of the
// editor's own history, which Ctrl+Z takes back while the editor runs; the
// text itself changes only in the commit, as one undo step.
//
// One text-on-path distorter is current at a time: the bar reaches it
// through GetCurrentTextOnPathDistorter, which the constructor sets and the
// destructor clears. User-interface thread only.
#pragma once

#include <vector>

#include "effects/kinds/TextOnPathEffect.h"
#include "tools/distort/Distorter.h"

struct SELVEC;
struct VECEDITOP;

// The bar's command and box ids.
constexpr int kTopAddCurve = 7494;
constexpr int kTopDeleteCurve = 7496;
constexpr int kTopCompItem = 7498;
constexpr int kTopRadiusItem = 7241;
constexpr int kTopToBezier = 7735;
constexpr int kTopToArc = 7736;
constexpr int kTopRemove = 7726;
constexpr int kTopHint = 7729;

class CTextOnPathDistorter : public CDistorter {
 public:
  CTextOnPathDistorter(CGraphic* target, CDistortionTool* tool);
  ~CTextOnPathDistorter() override;

  int OnLButtonDown(UINT keys, POINT point) override;
  int OnMouseMove(UINT keys, POINT point) override;
  int OnLButtonUp(UINT keys, POINT point) override;
  // Ctrl+Z (the editor's undo command) takes back the last edit of the
  // path; the bar's commands; the rest as the base.
  LRESULT OnCommand(WPARAM command, LPARAM value) override;
  void OnPaint() override;
  void DrawHandles() override;
  // The path graphic's layout bounds grown by 5 % of their size each side.
  FRECT GetBounds() override;
  int GetKindCode() override { return kDistortTextOnPath; }
  // Cancel leaves the text as it was: nothing is stored.
  void Finish() override;

  // ---- Edits; each is one step of the editor's history.
  // Appends a Bezier after the last element (at least two elements, at
  // most 49); false when nothing changed.
  bool AddCurve();
  // Deletes the last element (more than one segment); false when nothing
  // changed.
  bool DeleteCurve();
  // The selected element (the first segment when none) into a Bezier or
  // into an arc.
  bool ToBezier();
  bool ToArc();
  // Shift-click: an arc becomes a line, a line an arc.
  bool ToggleArcLine(VEC* element);
  // The selected arc gets the radius (see the implementation); false when
  // no arc is selected, r is 0 or nine tries found no centre.
  bool SetArcRadius(double r);
  // Takes back the last edit; false when there is none.
  bool Undo();
  // Selects the element of the path under the layout point (none for the
  // start element or a miss); answers the handle kind hit, 0 for none.
  int SelectAt(const FPOINT& layout, double tolerance);
  void Select(VEC* element, int kind);
  // The selected arc's signed radius: positive for a clockwise arc.
  bool GetSelectedArcRadius(double& r) const;
  bool IsSelectedArc() const;

  // The path's elements are copied into the effect, the effect stored and
  // enabled on the working copy, and the preview recomputed.
  void UpdateEffectFromPath();

  CTextOnPathEffect& Effect() { return *effect_; }
  CGraphic& PathGraphic() { return path_; }
  VEC* GetSelected() const { return selected_; }
  int GetSelectedKind() const { return selectedKind_; }
  int m_Updating = 0;

 private:
  void PushUndo();
  // After an edit: the effect from the path, the preview and the bar.
  void Changed();
  // The path scaled about its start to the width of the straight text.
  void FitToTextWidth();
  void LoadPathGraphic();
  // The path's layout point of a path-local point.
  FPOINT ToLayout(const FPOINT& local) const;
  FPOINT ToLocal(const FPOINT& layout) const;
  void EndDrag();
  VEC* ElementAt(int index) const;
  int IndexOf(const VEC* element) const;
  VEC* Previous(const VEC* element) const;

  CTextOnPathEffect* effect_;
  CGraphic path_;
  VEC* selected_ = nullptr;
  int selectedKind_ = 0;
  SELVEC* pick_ = nullptr;
  VECEDITOP* drag_ = nullptr;
  POINT press_{0, 0};
  bool pressed_ = false;
  DWORD lastSelectedType_ = 0;
  HCURSOR hoverCursor_ = nullptr;
  std::vector<std::vector<VEC>> history_;
};

CTextOnPathDistorter* GetCurrentTextOnPathDistorter();
