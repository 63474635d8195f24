// CValueDragCtrl: the small double-arrow control to the right of an edit
// box. A press on the upper half steps the value up, on the lower half
// down; holding the button still repeats the step every 50 ms (by the
// repeat factor, 1.5, or 3.0 when Ctrl was held at the press); dragging up
// or down changes the value continuously. While the button is down the
// program is in value-drag mode: layer-list refreshes are not posted, the
// value-drag-in-progress flag is set and outlines fill by the winding
// rule, so that previews react quickly.
//
// The owner (the property bar) hears "WM_VALUEDRAG_CHANGE" (wParam a step
// count, lParam the phase) and "WM_VALUEDRAG_UPDATED" (after the control
// stepped the edit box itself). Phases: 3 pressed, 0 dragged, 1 timer
// repeat, 2 released. Owner and edit box belong to the creator.
// User-interface thread only.
#pragma once

#include "bitmaps/AGBitmap.h"
#include "platform/framework/Wnd.h"

class CEditBox;

// The phases in lParam.
constexpr LPARAM kValueDragMoved = 0;
constexpr LPARAM kValueDragRepeat = 1;
constexpr LPARAM kValueDragReleased = 2;
constexpr LPARAM kValueDragPressed = 3;

// Set while a value-drag button is held.
// Only the tests call it; defined in tests/support/probes.
bool IsValueDragInProgress();

class CValueDragCtrl : public CWnd {
 public:
  static constexpr UINT kRepeatMs = 50;

  CValueDragCtrl();

  static UINT GetChangeMessage();   // "WM_VALUEDRAG_CHANGE"
  static UINT GetUpdatedMessage();  // "WM_VALUEDRAG_UPDATED"

  // A child window named "ValueDrag".
  bool Create(DWORD style, const RECT& rect, HWND parent, UINT id);

  void SetOwner(CWnd* owner) { owner_ = owner; }
  // The box the control steps (created already); null once its window is
  // gone.
  void SetEditBox(CEditBox* box);
  CEditBox* GetEditBox() const;
  void SetOnToolbar(bool on) { onToolbar_ = on; }
  void SetDragScale(float scale) { dragScale_ = scale; }
  int GetTimerId() const { return timerId_; }
  int GetRepeatCount() const { return repeatCount_; }
  // The glyph once the control was first painted.
  const CAGBitmap& GetGlyph() const { return glyph_; }

  // The process-wide repeat factor of the last press.
  // Only the tests call it; defined in tests/support/probes.
  static float GetRepeatFactor();

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void OnLButtonDown(WPARAM flags, int x, int y);
  void OnMouseMove(WPARAM flags, int x, int y);
  void OnTimer(UINT_PTR id);
  void OnLButtonUp();
  void OnPaint();
  void MakeGlyph();
  void SendToOwner(UINT msg, WPARAM wParam, LPARAM lParam) const;

  CAGBitmap glyph_;
  CWnd* owner_ = nullptr;
  CEditBox* editBox_ = nullptr;
  HWND editBoxWindow_ = nullptr;
  float dragScale_ = 1.0f;
  POINT last_{0, 0};
  int glyphTop_ = 0;
  int centre_ = 0;
  bool onToolbar_ = false;
  bool savedFillMode_ = false;
  bool upPressed_ = false;
  int repeatCount_ = 0;
  int timerId_ = 0;
  POINT press_{0, 0};
  // How far a held drag moves the value a tick (faster with Ctrl).
  static float repeatFactor_;
};
