// CVizColorPickCtrl: a strip of up to 50 colour swatches side by side, in
// which the vectorize tool collects the colours picked during a session.
// A colour already held is not added again; with 50 held nothing more is
// added. User-interface thread only.
#pragma once

#include <vector>

#include "platform/framework/Wnd.h"
#include "platform/gdi/GdiTypes.h"

class CVizColorPickCtrl : public CWnd {
 public:
  static constexpr int kMaxColors = 50;

  // A visible child window with the window text.
  bool CreateStrip(const RECT& rect, HWND parent, UINT id, const char* text = "");
  // Appends the colour and repaints; a colour already held is not added
  // and, with `beep`, sounds the default message beep. Answers whether it
  // was added.
  // Only the 24 colour bits are kept.
  bool AddColor(COLORREF color, bool beep);
  // Empties the strip and repaints.
  void RemoveAll();
  // The colours held, in the order added.
  std::vector<COLORREF> GetColors() const { return {colors_, colors_ + count_}; }
  bool HasColor(COLORREF color) const;
  int GetCount() const { return count_; }
  COLORREF GetColor(int i) const { return i >= 0 && i < count_ ? colors_[i] : CLR_INVALID; }
  // The client rectangle swatch i is painted in, for a strip of the width.
  RECT SwatchRect(int i, int width, int height) const;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();

  int count_ = 0;
  COLORREF colors_[kMaxColors] = {};
};

// A solid brush of the system button-face colour; the caller deletes it.
HBRUSH CreateButtonFaceBrush();
