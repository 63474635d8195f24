// CAssignTool, the assign letters tool (tool id 98): the selected LED
// letters are named by typing. The letters are taken from the current
// group (only its LED letters when it holds any) or the current part,
// ordered left to right; each printable character typed names the
// highlighted letter, labels every LED run of it with the character and
// moves on (wrapping); '%' and the apostrophe, Left, Right, Home and End
// move the highlight. Names and labels record no undo step; the tool keeps
// the undo group "Assign Letters" open while it runs.
//
// Ownership: AssignToolFactory makes the tool on message 1 and deletes it
// on WM_DESTROY; the list holds pointers, not graphics. User-interface
// thread only.
#pragma once

#include "editor/tools/EditTool.h"
#include "graphics/groups/Graphics.h"

class CLayoutEditor;
class CPartEditor;

constexpr UINT kCmdLEDAssignTool = 25869;
constexpr int kAssignToolId = 98;
constexpr int kAssignPropBarShowId = 33190;

class CAssignTool : public CEditTool {
 public:
  CAssignTool() = default;
  ~CAssignTool() override;

  // Remembers the editor, part and group, then Init.
  void Create(CPartEditor* editor);
  using CEditTool::Init;
  // Opens the undo group and gathers the letters left to right.
  void Init();

  void OnPaint() override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CAssignTool"; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnChar(WPARAM ch, LPARAM lParam) override;
  void Cancel() override;

  // The key-down keys (VK_ codes); true when handled.
  bool OnKey(UINT key);
  const CGraphics& GetLetters() const { return m_Graphics; }
  int GetIndex() const { return m_Index; }

 private:
  void Step(int delta);
  CGraphics m_Graphics;
  int m_Index = 0;
  CBaseGraphic* m_pGroup = nullptr;
  CPartEditor* m_pEditor = nullptr;
  bool m_GroupOpen = false;
};

// Whether the graphic is an LED letter: LED runs and vectors.
bool IsAssignableLEDLetter(const CBaseGraphic* graphic);
LRESULT AssignToolFactory(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                          LPARAM lParam);
// Makes the tool the editor's and redraws; nothing without an LED graphic
// in the editor ("No LED objects found.").
void StartAssignTool(CLayoutEditor& editor);
// Has the LED command 25869 start the tool.
void InstallAssignTool();
