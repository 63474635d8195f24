// The class library's drag list box: a list box whose lines the user drags
// with the left button. A press followed by a move of more than 3 pixels
// across or 4 down or up starts a drag (BeginDrag); every move asks
// Dragging for the cursor to show; the release drops (Dropped) and Escape
// cancels (CancelDrag). DrawInsert shows the insert mark under a line.
// Derived lists override the protocol; the bases drag a line within the
// list. Mouse input of the list reaches WindowProc as the window messages
// of the mouse (client coordinates; the left button, and the right one
// where a derived list asks for it), so that scripted messages and the
// user's mouse take the same way. User-interface thread only.
#pragma once

#include "platform/framework/ListBox.h"

// What Dragging answers: the cursor of a refused, a copying or a moving
// drop.
constexpr UINT DL_STOPCURSOR = 1;
constexpr UINT DL_COPYCURSOR = 2;
constexpr UINT DL_MOVECURSOR = 3;

class CDragListBox : public CListBox {
 public:
  CDragListBox() = default;
  ~CDragListBox() override;

  // CListBox::Create, then the list's mouse input is taken over.
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  // The line at a client point; -1 below the last line or outside.
  int ItemFromPt(POINT point) const;
  // The client rectangle of a line; false for a line out of range.
  bool GetItemRect(int index, RECT* rect) const;
  // The line a drag started on, -1 while none runs.
  int GetDragSource() const { return dragSource_; }
  bool IsDragging() const { return dragging_; }

 protected:
  // A drag begins on the line under the point: true to go on with it. The
  // base marks that line.
  virtual bool BeginDrag(POINT point);
  // The drag ended without a drop: the base removes the mark.
  virtual void CancelDrag(POINT point);
  // A move during the drag: the cursor to show. The base marks the line
  // under the point and answers DL_MOVECURSOR there, DL_STOPCURSOR
  // elsewhere.
  virtual UINT Dragging(POINT point);
  // The release: the base moves the source line above the line under the
  // point.
  virtual void Dropped(int sourceIndex, POINT point);
  // Shows the insert mark at the bottom of the line (-1 removes it).
  virtual void DrawInsert(int index);

  // The mouse messages of the list: the press, a move with and without the
  // button, the release and the double-click, at client points. The bases
  // run the drag protocol; OnLButtonDown makes the line under the point
  // current.
  virtual void OnLButtonDown(UINT keys, POINT point);
  virtual void OnMouseMove(UINT keys, POINT point);
  virtual void OnLButtonUp(UINT keys, POINT point);
  virtual void OnLButtonDblClk(UINT keys, POINT point) { (void)keys, (void)point; }

  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // Ends a drag: no source, not dragging, the mark removed.
  void EndDrag();

  // Where the left button went down (client), and whether it is held.
  POINT pressPoint_{};
  bool pressed_ = false;
  // The key state of the release that ended the last drag.
  UINT releaseKeys_ = 0;
  // Set before Create: the right button's presses and releases reach
  // WindowProc too (WM_RBUTTONDOWN, WM_RBUTTONUP), for lists that drag
  // with it.
  bool routeRightButton_ = false;

 private:
  void TakeOverMouse();

  int dragSource_ = -1;
  bool dragging_ = false;
  int insertIndex_ = -1;
  // The widget that draws the insert mark, made on first use.
  void* insertMark_ = nullptr;
  void* mouseFilter_ = nullptr;
};
