// The tablet digitizing tool: the user marks the lower-left and upper-right
// corners of the artwork on the tablet (unless the driver needs no bounds),
// then clicks the puck's buttons along the outline; each click adds a loop
// start, a line or a three-point arc to the graphic being digitized. Keys S,
// Z and A choose the start, line and arc modes, C closes the loop. The
// current tablet driver is polled every 200 ms, or hands over its packets.
#pragma once

#include "editor/tools/EditTool.h"
#include "geometry/frect.h"
#include "geometry/vec.h"
#include "services/ToolKeyRouting.h"

class CPartEditor;
class DIGITIZER;
class VECLIST;

constexpr int kTabletToolId = 10;
constexpr UINT kCmdDigitizeTool = 226;
constexpr UINT kCmdTabletBackUp = 23694;
constexpr UINT kCmdTabletStart = 24122;
constexpr UINT kCmdTabletLine = 24123;
constexpr UINT kCmdTabletArc = 24124;
constexpr UINT kCmdTabletClose = 24125;

class CTabletDigitizeTool : public CEditTool, public CToolKeyRouting {
 public:
  enum SubMode { kNoMode, kBoundsMode, kArcMode };

  const char* GetClassName() const override { return "CTabletDigitizeTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HACCEL ToolAccelTableHandle() const override;

  // Opens the driver and readies the graphic; false when the driver did not open.
  bool StartTabletTool(CPartEditor* editor);
  // Acts on the driver's last event (its flags and button).
  void ProcessTabletEvent();
  // The tool's commands; false for one it leaves to the editor.
  bool OnTabletCommand(UINT id);
  void AddTabletLine();
  void CloseTabletLoop();
  void EndTabletTool();
  // The driver's position on the layout.
  FPOINT TabletToLayout() const;
  // The status line of states 1 to 5, into the info bar.
  void ShowStatusLine();

  DIGITIZER* m_pDriver = nullptr;
  VECLIST* m_pVecs = nullptr;
  UINT_PTR m_TabletTimer = 0;
  FRECT m_Bounds;  // left -10000000 while the first corner is missing
  SubMode m_SubMode = kNoMode;
  FPOINT m_ArcMiddle{0, 0};
  VEC* m_pLoopStart = nullptr;
  VEC m_Pending;
  VEC* m_pCurVec = nullptr;
  CPartEditor* m_pParts = nullptr;
  int m_State = 0;

 private:
  void BoundsButton();
  void StartArcMode();
  void ArcButton();
  VEC* Append(const VEC& element);
  void Refresh();
};

// The tool procedure CreateEditTool takes.
LRESULT TabletDigitizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam);
