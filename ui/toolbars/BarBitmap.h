// A small child window that shows one bitmap at its top-left corner: the
// icons that toolbars put in front of their items. It owns the bitmap it
// is given. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

class CBarBitmap : public CWnd {
 public:
  ~CBarBitmap() override;
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  // Takes the bitmap (the previous one is deleted).
  void SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const { return bitmap_; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  HBITMAP bitmap_ = nullptr;
};
