// CColorPaletteListBox: an owner-drawn list of one palette's colours, item i
// colour i, each a swatch of its colour-managed screen colour and the
// colour's name. The user selects with the left button (Shift grows a
// range from the anchor) and, while the owner's drag switch is on, moves
// colours in the palette by dragging with the right button: a single colour
// is taken out and put in at the item under the cursor, a selected range
// moves as a whole so that its anchor lands there. A drag past the top or
// bottom edge scrolls the list one item every 40 ms. The keys "t" and "b"
// move a selected range to the top or the bottom. After it moved colours
// the list sets the owner's changed flag and sends its parent message 2654.
// The palette, the switch and the flag are the owner's. User-interface
// thread only.
#pragma once

#include "platform/framework/DragListBox.h"

class CColorPalette;

class CColorPaletteListBox : public CDragListBox {
 public:
  static constexpr int kItemHeight = 40;
  static constexpr UINT kChangedMessage = 2654;
  static constexpr UINT_PTR kScrollTimer = 1;
  static constexpr UINT kScrollInterval = 40;

  // Only the tests call it; defined in tests/support/probes.
  CColorPaletteListBox();
  ~CColorPaletteListBox() override;

  // A visible owner-drawn list box, every item 40 pixels high.
  // Only the tests call it; defined in tests/support/probes.
  bool CreateList(const RECT& rect, HWND parent, UINT id);
  // Shows the palette (null: none) and gives the list one item per colour.
  // Only the tests call it; defined in tests/support/probes.
  void SetPalette(CColorPalette* palette);
  CColorPalette* GetPalette() const { return palette_; }
  // Refills the items from the palette, keeping nothing selected.
  void Refill();
  // The owner's switch that enables dragging and the range keys (null:
  // never), and the flag set after colours moved (null: none).
  void SetDragSwitch(const int* enabled) { dragEnabled_ = enabled; }
  void SetChangedFlag(int* changed) { changed_ = changed; }

  // The selected range (anchor, first, last), all -1 when there is none.
  int GetAnchor() const { return anchor_; }
  int GetRangeFirst() const { return first_; }
  int GetRangeLast() const { return last_; }
  bool HasRange() const { return first_ >= 0; }
  // The item whose rectangle holds the client point, -1 for none.
  int GetSelectedIndex(POINT point) const;
  // Grows the range to item i (a negative i clears range and anchor).
  void GrowRange(int i);
  // Moves the selected range so that its anchor lands on item t; nothing
  // when the range would leave the palette.
  void MoveRange(int t);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void DrawItem(DRAWITEMSTRUCT* item) override;
  void MeasureItem(MEASUREITEMSTRUCT* item) override;

 private:
  void ClearRange();
  bool DragEnabled() const { return dragEnabled_ && *dragEnabled_ != 0; }
  void OnPress(POINT point, WPARAM keys, bool right);
  void OnDragMove(POINT point);
  void OnRightRelease(WPARAM keys);
  void OnTimer();
  // Handles "t" and "b"; false for any other character or without a range.
  bool OnRangeKey(WPARAM ch);
  void ReportChange();
  bool InRange(int i) const { return first_ >= 0 && i >= first_ && i <= last_; }

  CColorPalette* palette_ = nullptr;
  int swatchWidth_ = 35;
  int rightPress_ = 0;
  int dragIndex_ = -1;
  const int* dragEnabled_ = nullptr;
  int* changed_ = nullptr;
  bool moving_ = false;
  bool scrolling_ = false;
  int anchor_ = -1;
  int first_ = -1;
  int last_ = -1;
  POINT lastPoint_{};
};
