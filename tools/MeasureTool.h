// CMeasureTool, the measure tool (command 22018): a ruler laid between two
// points of the layout, its total, horizontal and vertical lengths shown
// in the "Measure" bar and the info bar. Its ends snap to the horizontal
// and vertical lines through the layout's line nodes (with Shift or "Snap
// To Path"), else to the guides or the grid; "Auto Square" squares it to
// the axes within "Globals.aSnapAngle". Process scales the current
// graphic so that the measured length becomes the typed new length, one
// undo step "Measure Tool Scale".
//
// Ownership: the factory procedure MeasureToolProc makes the tool on
// message 1 and deletes it on WM_DESTROY. User-interface thread only.
#pragma once

#include <vector>

#include "editor/tools/EditTool.h"
#include "geometry/curves/lineseg.h"
#include "geometry/fpoint.h"

class CPartEditor;

constexpr UINT kCmdMeasureTool = 22018;
constexpr int kMeasurePropBarShowId = 33045;
// The bar's items and commands.
constexpr int kMeasureNewLength = 9112;
constexpr int kMeasureTotal = 19000;
constexpr int kMeasureHorizontal = 19001;
constexpr int kMeasureVertical = 19002;
constexpr int kMeasureAutoSquare = 7269;
constexpr int kMeasureSnapToPath = 7271;
constexpr int kMeasurePersistent = 7834;
constexpr int kMeasureDone = 23366;
constexpr int kMeasureScale = 10051;
constexpr int kMeasureScaleToo = 24037;
constexpr int kMeasureToLayoutTool = 23026;
// The hints: with a ruler shown, and before the first.
constexpr int kHintMeasureDrag = 7124;
constexpr int kHintMeasureStart = 7127;

// State bits.
constexpr WORD kMeasureShown = 0x1;
constexpr WORD kMeasureDragA = 0x2;
constexpr WORD kMeasureDragB = 0x4;

class CMeasureTool : public CEditTool {
 public:
  CMeasureTool() = default;
  ~CMeasureTool() override;

  // The creation steps with the editor.
  void Start(CPartEditor* editor);

  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CMeasureTool"; }
  bool IgnoresGuides() override { return true; }
  int GetPropBarId() override { return 127; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void UpdatePropBar() override;
  // Scale to length; answers 1 when the graphic was scaled.
  int Process(UINT flags) override;

  LRESULT ButtonDown(WPARAM keys, LPARAM point);
  LRESULT MouseMove(WPARAM keys, LPARAM point);
  LRESULT ButtonUp(WPARAM keys, LPARAM point);
  // The ruler in NOT-XOR: drawn twice it is gone.
  void DrawRuler();
  // The point (layout units) pulled onto the nearest node line within the
  // snap distance (horizontal lines first); false when none is near.
  bool SnapToNodeLines(FPOINT& point) const;
  // The lines through the line nodes of every graphic of the editor.
  void RebuildSnapLines();
  double Length() const { return m_A.DistanceTo(m_B); }

  FPOINT m_A{0, 0};
  FPOINT m_B{0, 0};
  float m_Tick = 1.0f;
  WORD m_State = 0;
  FPOINT m_Current{0, 0};
  FPOINT m_Further{0, 0};
  FPOINT m_Spare[2]{};
  int m_Persistent = 0;
  int m_AutoSquare = 1;
  int m_SnapToPath = 0;
  int m_Spare32 = 0;

 private:
  CPartEditor* m_pParts = nullptr;
  std::vector<LINESEG> m_Horizontal;
  std::vector<LINESEG> m_Vertical;
};

// The running measure tool, or null.
CMeasureTool* GetMeasureTool();
LRESULT MeasureToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
// Registers the tool's factory for command 22018.
void InstallMeasureTool();
