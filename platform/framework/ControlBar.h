// The class library's control-bar shape: a child window docked along an
// edge of its frame, with bar styles, borders and a size that the frame asks
// for when it lays out its bars.
//
// Docking: a frame that enables docking has one dock bar per side (ids
// AFX_IDW_DOCKBAR_TOP ... _BOTTOM); a docked bar is a child of one of them,
// kept in its rows. A floating bar sits in the dock bar (id
// AFX_IDW_DOCKBAR_FLOAT) of a small floating frame of its own. What a bar's
// place is — visible, docked side, row, position, floating place — is read
// and set as one record (CControlBarInfo, platform/framework/ControlBarInfo.h)
// through GetBarInfo and SetBarInfo. User-interface thread only.
#pragma once

#include "platform/framework/Wnd.h"

// Bar styles (the low word of a bar's style).
constexpr DWORD CBRS_FLOATING = 0x0001;
constexpr DWORD CBRS_SIZE_FIXED = 0x0002;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0004;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_FLOAT_MULTI = 0x0080;
constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
constexpr DWORD CBRS_BORDER_TOP = 0x0200;
constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
constexpr DWORD CBRS_BORDER_3D = 0x00800000;
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_ORIENT_HORZ = CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_ORIENT_VERT = CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_GRIPPER = 0x00400000;

// The sides a frame can dock on, and the floating frames' own dock bar.
constexpr UINT AFX_IDW_DOCKBAR_TOP = 0xE81B;     // 59419
constexpr UINT AFX_IDW_DOCKBAR_LEFT = 0xE81C;    // 59420
constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 0xE81D;   // 59421
constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 0xE81E;  // 59422
constexpr UINT AFX_IDW_DOCKBAR_FLOAT = 0xE81F;   // 59423

// Dynamic-layout mode bits.
constexpr DWORD LM_STRETCH = 0x01;
constexpr DWORD LM_HORZ = 0x02;
constexpr DWORD LM_MRUWIDTH = 0x04;
constexpr DWORD LM_HORZDOCK = 0x08;
constexpr DWORD LM_VERTDOCK = 0x10;
constexpr DWORD LM_LENGTHY = 0x20;
constexpr DWORD LM_COMMIT = 0x40;

class CDockBar;
class CFrameWnd;
struct CControlBarInfo;

class CControlBar : public CWnd {
 public:
  CControlBar() = default;
  // Leaves its dock bar and its frame's bar list.
  ~CControlBar() override;

  DWORD GetBarStyle() const { return barStyle_; }
  void SetBarStyle(DWORD style) { barStyle_ = style; }
  void SetBorders(int left, int top, int right, int bottom) {
    borders_ = {left, top, right, bottom};
  }
  RECT GetBorders() const { return borders_; }
  bool IsFloating() const;
  // Horizontal unless aligned to the left or right only.
  bool IsHorizontal() const {
    return (barStyle_ & CBRS_ORIENT_HORZ) != 0 || !(barStyle_ & CBRS_ORIENT_VERT);
  }
  // The bar's size along its edge; the base is its window size.
  virtual SIZE CalcFixedLayout(bool stretch, bool horizontal);
  // The bar's size for a length and the layout mode bits; the base is the
  // fixed layout.
  virtual SIZE CalcDynamicLayout(int length, DWORD mode) {
    (void)length;
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
  }

  // The sides (CBRS_ALIGN_ bits) the bar may dock on; 0 for none.
  void EnableDocking(DWORD sides) { dockStyle_ = sides & CBRS_ALIGN_ANY; }
  DWORD GetDockStyle() const { return dockStyle_; }
  // The dock bar holding the bar (a side's or a floating frame's); null.
  CDockBar* GetDockBar() const { return dockBar_; }
  // The frame whose bar list holds the bar; null.
  CFrameWnd* GetDockSite() const { return dockSite_; }
  // Visible, or shown once its frame lays out (a delayed show).
  bool IsVisible() const;
  // The delayed show state: 0 none, else the show command waiting.
  void DelayShow(bool show);
  // Applies a delayed show; answers whether the visibility changed.
  bool CommitDelayedShow();
  bool HasDelayedShow() const { return delayedShow_ != 0; }

  // The width the bar had when last laid out along a length of its own
  // (the most recently used width of a dynamic bar).
  int GetMRUWidth() const { return mruWidth_; }
  void SetMRUWidth(int width) { mruWidth_ = width; }
  // Where the bar wants to sit in its dock bar (client coordinates of the
  // dock bar): the layout keeps a bar at or right of (below) it.
  POINT GetDockPos() const { return dockPos_; }
  void SetDockPos(POINT pos) { dockPos_ = pos; }

  // The bar's place as a record; SetBarInfo puts the bar back there.
  virtual void GetBarInfo(CControlBarInfo* info) const;
  virtual void SetBarInfo(const CControlBarInfo* info, CFrameWnd* frame);
  // Dock bars answer true.
  virtual bool IsDockBar() const { return false; }
  // The idle command update (the frame's WM_IDLEUPDATECMDUI): offers each
  // of the bar's commands to target as an update request and shows what
  // the handlers answer. The base has no commands.
  virtual void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) {
    (void)target;
    (void)disableIfNoHandler;
  }

  // The last place docked and floating, kept as the class library keeps
  // them for a bar that goes back and forth.
  UINT mruDockId_ = 0;
  RECT mruDockPos_{0, 0, 0, 0};
  DWORD mruFloatStyle_ = 0;
  POINT mruFloatPos_{-1, -1};

 protected:
  friend class CDockBar;
  friend class CFrameWnd;
  friend class CMiniDockFrameWnd;

  DWORD barStyle_ = 0;
  RECT borders_{0, 0, 0, 0};
  DWORD dockStyle_ = 0;
  CDockBar* dockBar_ = nullptr;
  CFrameWnd* dockSite_ = nullptr;
  int mruWidth_ = 32767;
  int delayedShow_ = 0;  // 0 none, 1 show, 2 hide
  POINT dockPos_{0, 0};
};
