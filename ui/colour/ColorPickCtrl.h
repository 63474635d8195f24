// CColorPickCtrl: a colour well, a small child window that shows one colour
// (crossed when it has none) and reports colour changes. A well built with
// a picker flag opens the colour picker dialog when clicked, with its own
// colour, the flag as the dialog's placement mode, its kind as the colour
// id and the saved position "ColorPicker<kind>"; when the dialog closes the
// well takes the dialog's colour, sends message 2065 (the kind, the colour)
// to the layout editor's window and "KV6_WM_UPDATECOLOR" (the colour, the
// kind) to its owner. A well without a picker only becomes the active
// well, the one clicked last, drawn with a dark frame.
//
// The well does not own its owner or linked window. User-interface thread
// only.
#pragma once

#include <string>

#include "bitmaps/Color6.h"
#include "platform/framework/Wnd.h"

class CPickColorDlg;

class CColorPickCtrl : public CWnd {
 public:
  // The registered message the owner hears: wParam the colour's address,
  // lParam the kind.
  static UINT UpdateColorMessage();
  // The well clicked last, or null.
  // Only the tests call it; defined in tests/support/probes.
  static CColorPickCtrl* GetActiveWell();

  CColorPickCtrl(CWnd* owner, int kind, int pickerFlag, unsigned string1 = 0, unsigned string2 = 0,
                 unsigned string3 = 0, unsigned string4 = 0);
  ~CColorPickCtrl() override;

  // A visible child window with the text (its picker's caption).
  bool CreateWell(const RECT& rect, HWND parent, UINT id, const char* text);
  // A colour with a model is copied and shown; one without clears the
  // well. Either way the well redraws and the owner is told.
  void SetColor(const CColor6& color);
  // No colour: the components 0, no model; the well redraws.
  void ClearColor();
  const CColor6& GetColor() const { return color_; }
  bool HasNoColor() const { return noColor_ != 0; }
  int GetKind() const { return kind_; }
  // Opens the picker (when the well has one) and makes the well the active
  // one. Answers the dialog's result, 0 without a picker.
  INT_PTR ShowPicker(const char* caption);
  void MakeActive();
  // The window redrawn with the well (null: none).
  void SetLinkedWindow(CWnd* window) { linked_ = window; }
  // The window that hears 2065 (tests); null takes the layout editor's.
  void SetPreviewWindow(HWND window) { previewWindow_ = window; }
  // The picker while it is shown, else null.
  CPickColorDlg* GetPicker() const { return picker_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  // The picker's colour when it closes (message 2454).
  void OnPickerClosed();
  void TellOwner();
  // Makes the well the active one; the one active before is redrawn.
  static void SetActiveWell(CColorPickCtrl* well);

  CWnd* owner_;
  int noColor_ = 0;
  CColor6 color_;
  int kind_;
  int opensOnClick_ = 1;
  CPickColorDlg* picker_ = nullptr;
  int pickerFlag_;
  unsigned strings_[4];
  CWnd* linked_ = nullptr;
  HWND previewWindow_ = nullptr;
  // The well the colour picker fills, or null.
  static CColorPickCtrl* activeWell_;
};
