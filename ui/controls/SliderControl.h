// CSliderControl: a horizontal slider over the layer's trackbar control, as
// property bars place them in their slots. Moving it sends its parent
// WM_HSCROLL. Create and CreateEx record the toolbar given as parent as
// the slider's owner toolbar before the window is made, so the owner is
// known from the first message on. The object belongs to its creator; the
// owner toolbar belongs to others and outlives the slider's window.
// User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CToolBar2;

class CSliderControl : public CWnd {
 public:
  // Records the toolbar, then makes the slider as its child; false when
  // the window cannot be made or the object holds one (the toolbar is
  // recorded all the same).
  bool Create(DWORD style, const RECT& rect, CToolBar2* parentToolbar, UINT id);
  bool CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CToolBar2* parentToolbar, UINT id);
  // The toolbar of the last Create or CreateEx; null before.
  CToolBar2* GetOwnerToolbar() const { return ownerToolbar_; }

  int GetPos() const;
  void SetPos(int position) const;
  void SetRange(int minimum, int maximum) const;

 private:
  CToolBar2* ownerToolbar_ = nullptr;
};
