// CPartEditTool, the layout tool: the default edit tool of the layout
// editor (tool type 1, mode name "LayoutTool"), current whenever no other
// tool runs. Its factory is the one CreateEditTool falls back to. It picks
// graphics with the mouse (CPartEditor::SelectAtPoint), moves them by
// dragging (the MOVER direct-edit operator), nudges the current object with
// the arrow keys and deletes it with the Delete key (command 11109).
//
// Ownership: made and deleted by its factory procedure (PartEditToolProc)
// on messages 1 and WM_DESTROY, as every tool. User-interface thread only.
#pragma once

#include <string>

#include "services/ToolKeyRouting.h"
#include "editor/tools/EditTool.h"

class CColor6;
class CPartEditor;

// The layout tool's type.
constexpr int kLayoutToolType = 1;
// The layout tool's ids: the layout command, the end-tool command and the
// alternate id.
constexpr int kLayoutToolCommand = 117;
constexpr int kLayoutToolEndCommand = 1117;
constexpr int kLayoutToolAlternateCommand = 23702;
// The delete command the Delete key gives through the tool's accelerators.
constexpr UINT kCmdDeleteSelection = 11109;
// The Delete row of the tool's context menus.
constexpr UINT kCmdContextDelete = 109;
// Properties of the selection (IDM_EDIT_PROPERTIES).
constexpr UINT kCmdProperties = 138;
// The tool's own commands besides deletion and properties.
constexpr UINT kCmdHelp = 399;                    // IDM_HELP
constexpr UINT kCmdSequencePart = 151;            // IDM_SEQUENCEPART
constexpr UINT kCmdPrintParts = 903;              // IDM_PRINTPARTS
constexpr UINT kCmdPdfPreview = 24078;            // IDM_PDFOUT
constexpr UINT kCmdAlwaysShowVecHandles = 24145;  // IDM_ALWAYSSHOWVECHANDLES
constexpr UINT kCmdConvertFlatBlends = 24172;     // flat blends to simple fills
constexpr UINT kCmdCompactLayout = 24305;         // IDM_COMPACTLAYOUT
constexpr UINT kCmdOpenRecover = 24307;           // IDM_OPEN_RECOVER
constexpr UINT kCmdShowTimer = 24337;
// The tool's select request (lParam the graphic).
constexpr UINT kMsgToolSelectRequest = 2083;

class CPartEditTool : public CEditTool, public CToolKeyRouting {
 public:
  CPartEditTool();
  // The tool's accelerator table (made once, shared): the Delete key gives
  // command 11109.
  HACCEL ToolAccelTableHandle() const override;
  // Base fields cleared, type 1, tool id 1117, disarmed, the help context
  // of the layout tool, the standard cursor, command 1117 enabled.
  int Init(CGraphicsEditor* editor) override;
  const char* GetClassName() const override { return "CPartEditTool"; }
  // 11109 deletes the tool's graphic (1 when it has none, it is locked or
  // it has an owner); 399 help (the focus window's own, else the tool's
  // topic), 151 the loop directions of the part, 903 a trace line per
  // graphic, 24078 the PDF preview, 24145 and 24337 toggle their global
  // switches; 24305 and 24307 are only logged. Others go to the base.
  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  // The PDF preview: the layout written to "test<n>.pdf" of the data folder
  // (n counting from 1 in each run) and opened with the desktop's viewer;
  // answers n, 0 without an editor.
  int PreviewAsPdf();
  void ShowToolHelp();
  static void ToggleGlobalSwitch(const char* key);
  // 577 paragraph text, 342 text line or letter, else 194.
  int GetPropBarId() override;
  const std::string& GetHelpTopic() override;
  int Query53() override { return 1; }
  // The arrow keys nudge (answer 0); other keys answer 1.
  LRESULT OnChar(WPARAM key, LPARAM lParam) override;
  bool IsToolId(int id) override {
    return id == kLayoutToolCommand || id == kLayoutToolEndCommand ||
           id == kLayoutToolAlternateCommand;
  }
  // Re-selects the current object (its top group) or shows that nothing
  // is selected.
  void OnToolCreated() override;
  // The shown property bar reads the current object again, after a handle
  // drag or a command changed it.
  void UpdatePropBar() override;

  // Remembers and shows the cursor of the resource id.
  void SetToolCursor(int resourceId);
  int GetCursorId() const { return m_CursorId; }

  CPartEditor* GetPartEditor() const { return m_pPartEditor; }

  // Fields, in order.
  POINT m_ClickPoint{0, 0};
  BYTE m_Armed = 0;
  int m_Highlight = 0;
  CPartEditor* m_pPartEditor = nullptr;
  BYTE m_AlternateId = 0;
  POINT m_LockedClickPoint{0, 0};
  int m_CursorId = 22;
};

// The layout tool's factory procedure.
LRESULT PartEditToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                         LPARAM lParam);

// Registers the layout tool as CreateEditTool's fallback and installs the
// selection marks and information.
void InstallPartEditTool();
