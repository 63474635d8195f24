// CAutoHideBar: the thin strip along one side of the main frame (0 top,
// 1 left, 2 right, 3 bottom) that holds a button for each pane pinned to
// that side, in groups parted by gaps. Resting the mouse on a button slides
// the pane out in its popup (CDrawFrame). The frame's layout gives the
// strip its thickness from the free layout rectangle while it holds
// buttons; an empty strip hides.
//
// Ownership: the bar owns its entries and, through them, the popups; a
// pinned pane belongs to whoever owned it before and goes back to its former
// parent when its button is removed. User-interface thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/framework/Wnd.h"
#include "ui/frame/DrawButtonInfo.h"

class CPinDockBar;

// Posted to the auto-hide bar by a popup's dock-back button; lParam: the
// pane (the popup's first child).
constexpr UINT kMsgAutoHideDockBack = 1028;
constexpr UINT kAutoHideBarFirstId = 233;

class CAutoHideBar : public CWnd {
 public:
  static constexpr int kThickness = 24;

  ~CAutoHideBar() override;

  // The strip as a hidden child of parent, titled "tesT", id 233 + side.
  bool Create(int side, HWND parent);
  int GetSide() const { return side_; }

  // Appends an entry; for one that is no gap its popup is made and the bar
  // (when given) moves into it. Throws std::runtime_error when the popup
  // cannot be made.
  void AddButton(const char* text, DWORD flags, CWnd* bar, HWND formerParent, const RECT* stored,
                 CPinDockBar* owner, int image);
  // Takes the bar's entry out: the bar goes back to its former parent and
  // the popup is destroyed.
  void RemoveButton(CWnd* bar);
  // Removes gaps at the start, at the end and where two meet.
  void TrimGaps();
  // The owner recorded with the bar's button; null.
  CPinDockBar* FindOwner(CWnd* bar) const;
  // The button rectangles along the strip.
  void Layout();
  // The frame's pin: a gap, the bar's own button (CPinDockBar::Pin), a gap;
  // the gaps trimmed, the strip laid out and repainted.
  void PinBar(CPinDockBar* bar);
  // The button under the client point becomes the hovered one (its label
  // expands in its group) and its popup slides out.
  void HoverAt(POINT p);

  int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
  const CDrawButtonInfo& GetButton(int index) const {
    return *buttons_.at(static_cast<std::size_t>(index));
  }
  // The entry of the bar's button; null.
  CDrawButtonInfo* FindButton(CWnd* bar) const;
  bool IsHorizontal() const { return side_ == 0 || side_ == 3; }

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnSizeParent(RECT* layout);
  void Paint();
  void Repaint();

  int side_ = 0;
  int thickness_ = kThickness;
  std::vector<std::unique_ptr<CDrawButtonInfo>> buttons_;
  int hovered_ = -1;
};
