// The class library's up-down control shape: a small window of two arrow
// halves beside an edit box. A press on the upper half reports +1, on the
// lower half -1: the parent receives WM_NOTIFY with an NMUPDOWN
// (UDN_DELTAPOS, the position before the step and the step), then
// WM_VSCROLL (SB_THUMBPOSITION, the new position) with the control as
// lParam. The position stays within the range. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"
#include "platform/windows/ScrollBars.h"

// Up-down styles.
constexpr DWORD UDS_SETBUDDYINT = 0x0002;
constexpr DWORD UDS_ALIGNRIGHT = 0x0004;
constexpr DWORD UDS_ARROWKEYS = 0x0020;
// Messages: range (lParam: MAKELONG(upper, lower)) and position.
constexpr UINT UDM_SETRANGE = 0x0465;
constexpr UINT UDM_GETRANGE = 0x0466;
constexpr UINT UDM_SETPOS = 0x0467;
constexpr UINT UDM_GETPOS = 0x0468;
// The notification code of a step.
constexpr UINT UDN_DELTAPOS = static_cast<UINT>(-722);

struct NMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};

class CSpinButtonCtrl : public CWnd {
 public:
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);
  void SetRange(int lower, int upper) const {
    SendMessage(UDM_SETRANGE, 0, MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower)));
  }
  // Only the tests call it; defined in tests/support/probes.
  void GetRange(int& lower, int& upper) const;
  int GetPos() const { return static_cast<int>(SendMessage(UDM_GETPOS)); }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Step(int delta);
  void Paint();

  int lower_ = 0;
  int upper_ = 100;
  int pos_ = 0;
  int pressed_ = 0;  // +1 upper half, -1 lower half, 0 none
};
