// CRadiusCornersPropBar: the property bar "Radius Corners" (33137) of the
// radius-corners tool. It rounds the sharp corners of the current part (or
// of every part of the current group) with circular arcs: corners that
// turn right (the outside corners of a clockwise loop) take the outside
// radius ("RCRightTurnRadius", .063), those that turn left the inside
// radius ("RCLeftTurnRadius", .094; 0 keeps them sharp); turns of 10
// degrees or less stay sharp. "Preview" undoes the last run, forgets the
// exclusions and runs again; "Done" runs and returns to the layout tool.
// The corners of the last run are kept (black markers), and corners the
// user clicked off (red markers) are skipped by later runs. Every run is
// one undo step "Radius Corners" (an action for a part, a group of actions
// for a group). User-interface thread only.
#pragma once

#include <string>
#include <vector>

#include "geometry/fpoint.h"
#include "ui/propbars/PropBar.h"

class CBaseGraphic;
class CGraphic;
class CLayoutEditor;
struct VEC;

constexpr int kRcOutside = 7599;
constexpr int kRcInside = 7600;
constexpr int kRcPreview = 18000;
constexpr int kRadiusCornersPropBarShowId = 33137;

class CRadiusCornersPropBar : public CPropBar {
 public:
  CRadiusCornersPropBar();
  ~CRadiusCornersPropBar() override;

  int CreatePropBar(CWnd* frame, UINT barId, const char* name, bool autoApply,
                    bool deferItems) override;
  void CreateItems() override;
  void OnInitialUpdate() override;
  void UpdateBar() override;
  int GetHelpID() override { return 570; }
  std::string GetHelpTopic() override { return "c/IDH_RADIUSCORNERS"; }
  int GetToolCommand() override { return kRadiusCornersPropBarShowId; }
  void Apply(CWnd* control, int reason) override;
  void OnApply() override;
  void OnPreview() override;
  int SetObject(CBaseGraphic* graphic, bool refresh) override;
  int OnSelChange(WPARAM kind, LPARAM graphic) override;
  bool OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  bool OnBarCommand(UINT id) override;

  // The radii from the items (when the bar has them) and the settings.
  void ReadRadii();
  // One run over the editor's current part or group.
  void RunRadius(CLayoutEditor* editor);
  // Takes the last run back (when there is one).
  void UndoLastRun(CLayoutEditor* editor);
  // A click on a marker (layout point, tolerance): a black one turns red,
  // a red one black, and the last run is done again; false when no marker
  // is near.
  bool ToggleMarkerAt(CLayoutEditor* editor, const FPOINT& point, float tolerance);
  // Rounds the corner of the graphic nearest the point (within the
  // tolerance) alone, as one step; false when none is near.
  bool RoundSingleCorner(CGraphic* graphic, const FPOINT& point, float tolerance);

  float outside = 0.063f;
  float inside = 0.094f;
  std::vector<FPOINT> rounded;
  std::vector<FPOINT> excluded;
  int appliedRuns = 0;

 private:
  CBaseGraphic* selected_ = nullptr;
};

CRadiusCornersPropBar* GetRadiusCornersPropBar();
