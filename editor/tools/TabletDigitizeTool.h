// The tablet digitizing tool: the user marks the lower-left and upper-right
// corners of the artwork on the tablet (unless the driver needs no bounds),
// then clicks the puck's buttons along the outline; each click adds a loop
// start, a line or a three-point arc to the graphic being digitized. Keys S,
// Z and A choose the start, line and arc modes, C closes the loop. The
// current tablet driver is polled every 200 ms, or hands over its packets.
//
// The bounds set-up and the arc's second point are editor modes of the
// tool's own ("Dig Setup", "Dig Arc"): the tool hands them the pen's
// presses, releases and moves and the mouse moves. Everything the tool
// shows while it runs is drawn by inverting on the editor window (the new
// elements, the node marks of the graphic, the arc's middle square and its
// rubber arc to the pen), so that drawing it again takes it away; a paint
// of the window draws the marks, the square and the rubber arc again.
#pragma once

#include "editor/modes/EditorMode.h"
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

// The mode procedures of the bounds set-up and of the arc's second point.
std::intptr_t DigSetupModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam);
std::intptr_t DigArcModeProc(CEditorMode* mode, CGraphicsEditor* editor, UINT message,
                             WPARAM wParam, LPARAM lParam);

class CTabletDigitizeTool : public CEditTool, public CToolKeyRouting {
 public:
  // The sub-mode object: the tool it serves, the arc's middle point (the
  // graphic's units) and whether the rubber arc shows.
  struct DigMode : CEditorMode {
    CTabletDigitizeTool* tool = nullptr;
    FPOINT point{0, 0};
    bool drawn = false;
  };

  const char* GetClassName() const override { return "CTabletDigitizeTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HACCEL ToolAccelTableHandle() const override;
  // Draws again what a paint of the window covered.
  void OnPaint() override;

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
  CEditorMode* m_pMode = nullptr;  // the running sub-mode, null without
  VEC* m_pLoopStart = nullptr;
  VEC m_Pending;
  VEC* m_pCurVec = nullptr;
  CPartEditor* m_pParts = nullptr;
  int m_State = 0;

 private:
  friend std::intptr_t DigSetupModeProc(CEditorMode*, CGraphicsEditor*, UINT, WPARAM, LPARAM);
  friend std::intptr_t DigArcModeProc(CEditorMode*, CGraphicsEditor*, UINT, WPARAM, LPARAM);
  // The second corner given: the work area's size, the graphic's nominal size.
  void SetWorkArea();
  // Hands the sub-mode a message; a non-zero answer ends it.
  void PassToMode(UINT message);
  void StartMode(MODEPROC proc);
  void EndMode();
  // The tablet position in the graphic's units.
  FPOINT TabletToPart() const;
  // The arc from the current element's end through the middle point to p.
  VEC ArcTo(const FPOINT& middle, const FPOINT& p) const;
  // The element after the previous one, the middle square, the graphic's
  // node marks: each drawn by inverting, so that a second time erases it.
  void DrawElementXOR(const VEC& element, const VEC* previous);
  void DrawSquareXOR(const FPOINT& point);
  void ToggleMarks();
  // Draws the element, appends it and makes it current; the marks follow.
  VEC* Append(const VEC& element);
  // The graphic's bounds measured again and the graphic regenerated.
  void UpdatePart();

  bool m_MarksShown = false;
};

// The tool procedure CreateEditTool takes.
LRESULT TabletDigitizeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message,
                               WPARAM wParam, LPARAM lParam);
