// The return tape tool (IDM_TOOLS_CHANNEL_LETTER_RETURN_TAPE, 23811): on
// the current part it opens the "CLR" dialog and shows the letter as an
// outline; once the offset exists the letter's loop starts are marked and a
// click moves a loop's start (the start point tool it derives from), before
// that a click only beeps. Ending the tool closes the dialog and gives the
// letter its colours back. Made by ReturnTapeToolProc on message 1, deleted
// on WM_DESTROY. User-interface thread only.
#pragma once

#include <memory>

#include "tools/loops/ChangeSEPTool.h"

class CChannelLetterReturnTapeDlg;

class CChannelLetterReturnTool : public CChangeSEPTool {
 public:
  static constexpr UINT kCommand = 23811;

  CChannelLetterReturnTool();
  ~CChannelLetterReturnTool() override;

  // Opens the dialog on the editor's current part; false without one.
  bool Begin(CPartEditor* editor, HWND owner);
  CChannelLetterReturnTapeDlg* GetDialog() { return dialog_.get(); }

  void OnPaint() override;
  LRESULT OnMouseMove(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonDown(WPARAM keys, LPARAM point) override;
  LRESULT OnLButtonUp(WPARAM keys, LPARAM point) override;
  void OnDestroy() override;
  const char* GetClassName() const override { return "CChannelLetterReturnTool"; }

 private:
  std::unique_ptr<CChannelLetterReturnTapeDlg> dialog_;
  CGraphic* part_ = nullptr;
};

LRESULT ReturnTapeToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                           LPARAM lParam);
// Registers the tool with the layout editor's tool commands.
void InstallReturnTapeTool();
