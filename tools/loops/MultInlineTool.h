// CMultInlineTool, the multiple inline tool (command 22026, tool id 47):
// the "Multiple Inline" bar (33044) sets the step between inlines, as a
// length or as a percentage of the current object's height (the two kept
// in step), the use-half and inside-out switches; Done runs MultipleInline
// and returns to the layout tool.
//
// Ownership: MultInlineToolProc makes the tool on message 1 and deletes it
// on WM_DESTROY. User-interface thread only.
#pragma once

#include "editor/tools/EditTool.h"

class CPartEditor;

constexpr UINT kCmdSpiralInline = 22026;
constexpr int kMultInlineToolId = 47;
constexpr int kMultInlinePropBarShowId = 33044;
constexpr int kMultInlineAmount = 9062;
constexpr int kMultInlinePercent = 251;
constexpr int kMultInlineUseHalf = 20134;
constexpr int kMultInlineInsideOut = 20135;
constexpr int kMultInlineDone = 23366;

class CMultInlineTool : public CEditTool {
 public:
  CMultInlineTool() = default;
  ~CMultInlineTool() override;

  void Start(CPartEditor* editor);

  LRESULT OnCommand(WPARAM id, LPARAM lParam) override;
  const char* GetClassName() const override { return "CMultInlineTool"; }
  void OnToolCreated() override;
  void Cancel() override;
  void OnDestroy() override;

  // The amount typed as a percentage of the height (100 = the height).
  void SetPercent(double percent);
  // The amount typed as a length.
  void SetAmount(double amount);
  double GetHeight() const { return m_Height; }
  CPartEditor* GetEditor() const { return m_pEditor; }

 private:
  bool m_Guard = false;
  double m_Height = 0;
  CPartEditor* m_pEditor = nullptr;
};

// The running tool, or null.
CMultInlineTool* GetMultInlineTool();
LRESULT MultInlineToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
void InstallMultInlineTool();
