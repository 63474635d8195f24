// The anchor-point picker: a small square of nine cells (three rows of
// three) standing for the anchor points of a graphic's frame. A click on a
// cell shows it as the chosen one and tells the owner the anchor index (the
// callback and, to the parent window, WM_ANCHOR_CHANGED with the index in
// wParam); a Ctrl-click shows the lower-left cell and tells -1, "no
// anchor". The owner shows a graphic's anchor with SetAnchor. Indexes are
// those of CBaseGraphic::GetAnchorIndex: 0 lower left, 1 middle left, 2
// upper left, 3 upper middle, 4 upper right, 5 middle right, 6 lower right,
// 7 lower middle, 8 centre; -1 shows no cell chosen. Cells are 5 pixels
// square at a pitch of 7 from the top-left corner; a disabled control is
// painted in light grey. User-interface thread only.
#pragma once

#include <functional>

#include "platform/framework/Wnd.h"

// The parent's message: wParam the chosen anchor index or -1, lParam 0.
constexpr UINT WM_ANCHOR_CHANGED = 2131;

class CAnchorCtrl : public CWnd {
 public:
  // Called with the anchor index of the cell clicked (-1 for a Ctrl-click).
  using Chosen = std::function<int(int index)>;

  static constexpr int kCellSize = 5;
  static constexpr int kCellPitch = 7;
  // The control's side: three cells at their pitch.
  static constexpr int kSide = 2 * kCellPitch + kCellSize;

  // A visible child window of the parent with the window text "Anchor".
  bool CreateCtrl(const RECT& rect, HWND parent, UINT id);
  void SetOwnerCallback(Chosen chosen) { chosen_ = std::move(chosen); }
  // Shows the index as chosen (repaints when it changed).
  void SetAnchor(int index);
  int GetAnchor() const { return anchor_; }
  // The cell under the mouse (-1 none); it is not drawn differently.
  void SetHover(int index);
  int GetHover() const { return hover_; }
  // Whether the window was enabled at the last paint.
  bool WasEnabledAtPaint() const { return enabledAtPaint_; }

  // The hit rectangle of the cell of the anchor index (client pixels).
  static RECT CellRect(int index);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  // The anchor index of the cell under a client point; -1 outside.
  static int CellAt(int x, int y);
  // Makes the index the chosen one and tells the owner.
  void Choose(int index, int told);

  Chosen chosen_;
  int anchor_ = -1;
  int hover_ = -1;
  bool enabledAtPaint_ = true;
};
