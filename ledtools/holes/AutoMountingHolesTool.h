// CAutoMountingHolesTool: plans rows of mounting holes across the letters
// of the editor's current graphic (a part or the parts of a group) and turns
// the plan into hole and cross graphics. Horizontal guides marked as hole
// rows (kGuideHoleRow) cross the letters inset by the inline distance; the
// crossings give spans, and the alignment and distribution switches
// (led/holes/HoleRowPlacement.h) put holes on them. The user adds holes
// with Ctrl+click (on the nearest guide) or Alt+click (at the pointer),
// drags them (a row hole only sideways unless Ctrl is held), removes one
// with Shift+Alt+click, removes a row's holes with D on the selected
// guide, and measures with A or Ctrl+Tab. Nothing enters the layout before
// AddHolesAndExit except the row guides (each with its undo step).
//
// One tool exists at a time; its property bar reaches it through
// GetAutoMountingHolesTool, set by Create and cleared when the tool ends.
// Settings: "AMHCrosses", "AMHAlignLeft", "AMHAlignCenter",
// "AMHAlignRight", "AMHDistributeMode", "AMHMaxSpacing".
// User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/frect.h"
#include "led/holes/HoleRowPlacement.h"
#include "led/holes/MountingHole.h"
#include "services/ToolKeyRouting.h"

class CGraphic;
class CLayoutEditor;
struct Guideline;
struct SAVEC;

// Guide flag of a hole row: the guide takes part in the hole placement.
constexpr DWORD kGuideHoleRow = 0x200000;
// "Auto Mounting Holes Tool", started from the LED command table.
constexpr UINT IDM_AUTO_MOUNTING_HOLES_TOOL = 26345;
// The tool's accelerator table: Ctrl+Tab to the measure command.
constexpr unsigned kAutoMountingHolesAccelTable = 31119;
constexpr UINT kAutoHolesMeasureCommand = 26158;
constexpr int kAutoMountingHolesToolId = 99;
// The show command of the tool's property bar "Auto Mounting Holes".
constexpr int kAutoMountingHolesBarId = 33093;
// The layer name the hole-row clean-up looks for.
constexpr const char* kMountingHolesLayer = "Mounting Holes";

class CAutoMountingHolesTool : public CEditTool, public CToolKeyRouting {
 public:
  CAutoMountingHolesTool();
  ~CAutoMountingHolesTool() override;

  // Makes the tool current for the editor's current graphic: switches from
  // the settings, the selected parts, the hint, the property-bar lock.
  void Create(CLayoutEditor* editor, CBaseGraphic* graphic);

  // ---- Slots of CEditTool.
  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM lParam) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM lParam) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  LRESULT OnCommandId(UINT id) override { return OnCommand(id, 0); }
  void OnDestroy() override;
  const char* GetClassName() const override { return "CAutoMountingHolesTool"; }
  bool IgnoresGuides() override { return true; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnChar(WPARAM wParam, LPARAM lParam) override {
    return CEditTool::OnChar(wParam, lParam);
  }
  void Cancel() override;
  HACCEL ToolAccelTableHandle() const override;

  // ---- Planning.
  // The inline copies made again: each selected part set in by d (layout
  // units), Beziers as arcs.
  void BuildInlines(float d);
  // Every hole row within the inlines' height placed again, after the
  // maximum spacing and the crosses switch are written to the settings.
  void RecalcAllRows(float maxSpacing);
  // The holes of the guide's row placed again; the holes of other rows
  // keep their places and take the current preset size.
  void PlaceRowHoles(const Guideline* guide);
  // The planned holes at exactly that height dropped; the others keep
  // their places and take the current preset size.
  void RemoveRowHoles(float y);
  // Graphics of the layout on the layer "Mounting Holes" whose origin lies
  // at exactly that height deleted, each with its undo step.
  void DeleteHoleGraphicsAt(float y);
  // The nearest planned hole closer than r, or -1.
  int FindHoleAt(const FPOINT& p, float r) const;
  // The selected parts' and the inline copies' united bounds.
  FRECT SelectionBounds() const;
  FRECT InlineBounds() const;
  // One undo step: a circle graphic per planned hole on the hole layer and,
  // with crosses on, a cross graphic on the cross layer; the guides lose
  // the hole-row flag; then the editor returns to its default tool.
  void AddHolesAndExit(const std::string& holeLayer, const std::string& crossLayer);
  void SaveSettings() const;
  void ToggleMeasure();
  void SetPreset(const MountingHole& preset) { m_Preset = preset; }
  HoleRowRules Rules() const;

  CLayoutEditor* m_pLayout = nullptr;
  std::vector<CGraphic*> m_SelectedParts;  // not owned
  std::vector<std::unique_ptr<CGraphic>> m_Inlines;
  // The inline copies as segments in layout units, for the crossings.
  std::vector<SAVEC> m_InlineSegments;
  // The inline copies' outlines as point loops in layout units, drawn.
  std::vector<std::vector<FPOINT>> m_InlineLoops;
  std::vector<AutoMountingHole> m_Holes;
  FPOINT m_Cursor;
  int m_HitIndex = -1;
  int m_MeasureState = 0;  // 0 off, 1 armed, 2 dragging
  FPOINT m_MeasureStart;
  FPOINT m_MeasureEnd;
  MountingHole m_Preset;
  int m_AlignLeft = 1;
  int m_AlignCenter = 1;
  int m_AlignRight = 1;
  int m_Distribute = 0;
  int m_Crosses = 0;
  float m_MaxSpacing = 8;

 private:
  float HitRadius() const;
  void DrawMeasure();
  void Redraw();
};

// The running tool, or null.
CAutoMountingHolesTool* GetAutoMountingHolesTool();

// The factory of the tool (message 1 makes it for the graphic in lParam).
LRESULT CreateAutoMountingHolesTool(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                                    WPARAM wParam, LPARAM lParam);
// Command 26345: the tool for the editor's current graphic, or "Select a
// graphic or group first." when there is none.
void StartAutoMountingHolesTool(CLayoutEditor& editor);
