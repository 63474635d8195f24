// CLoopEditTool, the loop edit tool (command 160): edits the loops of one
// graphic's vector list as wholes. A click selects a loop (highlighted,
// numbered and measured in the info bar and the "Loop" bar); the commands
// reverse, open, close, delete, cut, copy and paste it or turn it into a
// circle; a drag moves it, Ctrl+drag duplicates it, and a box drawn with no
// loop selected deletes every loop inside it. In re-sequence mode each
// click moves the clicked loop behind the one clicked before it (Shift
// picks the loop to start from). Every change is one undo step, a deep copy
// of the graphic.
//
// Ownership: LoopEditToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY; the tool owns its selection and its drag. One global pointer
// names the running tool (GetLoopEditTool). User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "tools/loops/LoopDrag.h"
#include "tools/loops/SelLoop.h"

class CPartEditor;
struct SALOOP;

constexpr UINT kCmdLoopEdit = 160;
constexpr UINT kCmdReverseLoop = 159;
constexpr UINT kCmdCutLoop = 175;
constexpr UINT kCmdCopyLoop = 176;
constexpr UINT kCmdPasteLoop = 177;
constexpr UINT kCmdCloseLoop = 199;
constexpr UINT kCmdOpenLoop = 203;
constexpr UINT kCmdShowLoopNumbers = 1287;
constexpr UINT kCmdDeleteLoop = 23403;
constexpr UINT kCmdDeleteLoopKey = 11109;
// The Delete row of the tool's context menu.
constexpr UINT kCmdDeleteLoopMenu = 109;
constexpr UINT kCmdLoopToCircle = 22021;
constexpr UINT kCmdResequenceLoops = 24109;
constexpr int kLoopEditPropBarShowId = 33054;
constexpr int kLoopEditToolType = 7;

class CLoopEditTool : public CEditTool {
 public:
  CLoopEditTool() = default;
  ~CLoopEditTool() override;

  // The creation steps: settings, the editor's current part as the tool's
  // graphic, the bar and the hint.
  void Start(CPartEditor* editor);

  void OnPaint() override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CLoopEditTool"; }
  int GetPropBarId() override { return 175; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void UpdateCmdUI() override;
  bool NeedsDeviceNodes() const override { return true; }
  bool IsCommandChecked(UINT id) override;
  void OnUndone() override { AfterUndo(); }
  void OnRedone() override { AfterUndo(); }

  // ---- Commands on the selected loop (each nothing without one).
  void ReverseLoop();
  void OpenLoop();
  void CloseLoop();
  void ToCircle();
  void DeleteLoop();
  // Cut and Copy: the loop to the clipboard as "Kestrova 5 Loop"; Cut then
  // deletes it. False when nothing was put.
  bool CopyLoop(bool cut);
  // The clipboard's loop appended to the tool's graphic (moved by (1, 1)),
  // or to a new graphic at the block's origin. False (with a beep for a
  // damaged block) when nothing was pasted.
  bool PasteLoop();
  // Pastes a loop block already read.
  bool PasteLoop(const SALOOP& loop);
  void ToggleLoopNumbers();
  // Deletes every loop whose bounds lie inside the box (layout units).
  void DeleteLoopsInBox(const FPOINT& a, const FPOINT& b);

  // Whether a command applies now (menus, bar and commands alike).
  bool CommandApplies(UINT id);
  // Selects the loop that begins at first in the tool's graphic.
  void SelectLoop(CGraphic* graphic, VEC* first, bool drawBoth);
  void DropSelection();
  // The after-undo hook: the graphic regenerated, the selection dropped.
  void AfterUndo();
  // False, the selection freed without drawing, when its loop is no longer
  // in the graphic's list.
  bool SelectionValid();

  CGraphic* GetGraphic() const { return m_pLoopGraphic; }
  SELLOOP* GetSelection() const { return m_pSel; }
  bool IsResequencing() const { return m_bResequence != 0; }
  void SetResequencing(bool on) { m_bResequence = on ? 1 : 0; }
  bool ShowsLoopNumbers() const { return m_bShowLoopNumbers != 0; }
  LOOPDRAG* GetDrag() const { return m_pDrag; }
  CPartEditor* GetEditor() const { return m_pEditor; }

 private:
  void StartDrag(LOOPDRAGPROC proc, WPARAM keys, LPARAM point);
  void EndDrag();
  void UpdateAfterChange(CGraphic* graphic);
  void DrawLoopNumbers();
  // The context menu "Loop Editing Tools" of a selected loop.
  LRESULT ShowLoopMenu();

  SELLOOP* m_pSel = nullptr;
  LOOPDRAG* m_pDrag = nullptr;
  int m_Spare = 0;
  int m_bResequence = 0;
  int m_bShowLoopNumbers = 1;
  HCURSOR m_hMoveCursor = nullptr;
  CPartEditor* m_pEditor = nullptr;
  CGraphic* m_pLoopGraphic = nullptr;
  // The packed window position of the last button press.
  LPARAM m_PressAt = 0;
};

// The running loop edit tool, or null.
CLoopEditTool* GetLoopEditTool();
LRESULT LoopEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);
// Fills the loop edit slot of the vector edit tool family (command 160).
void InstallLoopEditTool();

// The drag procedures.
int LoopMoveDrag(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM keys, LPARAM position);
int LoopDuplicateDrag(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM keys,
                      LPARAM position);
int LoopBoxDrag(CLoopEditTool& tool, LOOPDRAG& drag, UINT phase, WPARAM keys, LPARAM position);
