// DROPPER_TOOL, the colour picker (command 23630): while the pointer moves
// it takes the colour of the pixel under it as the editor window shows it
// (after colour management, whatever object lies there); a click makes
// that colour the fill colour of the editor's current part, as one undo
// step "Dropper", and the tool ends.
//
// Ownership: DropperToolProc makes the tool on message 1 and deletes it on
// WM_DESTROY. User-interface thread only.
#pragma once

#include "bitmaps/Color6.h"
#include "editor/tools/EditTool.h"

class CPartEditor;

constexpr UINT kCmdDropperTool = 23630;

class DROPPER_TOOL : public CEditTool {
 public:
  void Start(CPartEditor* editor);

  const char* GetClassName() const override { return "DROPPER_TOOL"; }
  void Cancel() override { EndTool(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The colour of the window pixel at the point (client pixels).
  LRESULT OnMouseMove(WPARAM keys, LPARAM lParam) override;
  // The picked colour becomes the part's fill colour; the tool ends.
  LRESULT OnButtonDown(WPARAM keys, LPARAM lParam);

  const CColor6& GetPickedColor() const { return picked_; }

 private:
  CPartEditor* parts_ = nullptr;
  CColor6 picked_;
  bool havePick_ = false;
};

LRESULT DropperToolProc(CEditTool* tool, CGraphicsEditor* editor, UINT message, WPARAM wParam,
                        LPARAM lParam);
