// The info bars. CInfoBarCtrl is the main frame's status strip: text areas
// drawn in order in one colour; its current area takes the texts of
// SetInfoBarText (hints, red rule messages), which a hold time protects
// from being overwritten too soon. CInfoBar is the layout view's own strip
// with a left and a right text (SetInfoBarField).
//
// One program-wide CInfoBarCtrl exists for the whole run, with one
// left-aligned area from the start so that texts set before the frame adds
// its own areas are kept; the frame makes its window. The view makes and
// destroys its CInfoBar. User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/windows/WinTypes.h"

// One text area: its line (used in mode 3), alignment and text of at most
// 299 characters.
struct CInfoArea {
  static constexpr int kTextSize = 300;
  int line = 0;
  int leftAligned = 1;
  char text[kTextSize] = {};
};

class CInfoBarCtrl {
 public:
  static constexpr int kControlId = 1090;

  CInfoBarCtrl();
  CInfoBarCtrl(const CInfoBarCtrl&) = delete;
  CInfoBarCtrl& operator=(const CInfoBarCtrl&) = delete;

  // The program-wide bar.
  static CInfoBarCtrl& Get();

  // Creates the bar window as child 1090 of the parent with an empty
  // rectangle; false when it cannot be made.
  bool Create(HWND parent, DWORD style, const char* name);
  void Destroy();
  HWND GetWindow() const { return window_; }

  // Appends an area; answers its index.
  int AddArea(int line, bool leftAligned);
  int GetAreaCount() const { return static_cast<int>(areas_.size()); }
  // The area's text; empty for an index beyond the areas.
  // Only the tests call it; defined in tests/support/probes.
  std::string GetAreaText(int index) const;
  // Copies at most 299 characters into an existing area and invalidates the
  // bar; an index beyond the areas changes nothing.
  void SetAreaText(int index, const char* text);
  // SetAreaText of the current area.
  void SetText(const char* text);
  // The bar's text colour becomes colour (for later texts too), then SetText.
  void SetColoredText(const char* text, COLORREF colour);
  COLORREF GetTextColor() const { return textColour_; }
  void SetCurrentArea(int index) { current_ = index; }
  int GetCurrentArea() const { return current_; }

  // 0: no height; 3: two lines, each area on its line; others: one line.
  void SetMode(int mode) { mode_ = mode; }
  int GetMode() const { return mode_; }
  int GetLineHeight() const { return lineHeight_; }
  // The bar's size in its frame: the parent's width + 3 (300 when the
  // parent has no width) by two lines in mode 3, none in mode 0, else one.
  SIZE CalcFixedLayout() const;

  // "m_bStatusBarTop" (default 0): whether the bar is docked at the top.
  bool LoadStatusBarTop();
  bool IsStatusBarTop() const { return statusBarTop_; }
  // The frame's docking of the bar, called with the new side (true: top)
  // when a double click moves it.
  void SetDockHandler(std::function<void(bool top)> handler) { dock_ = std::move(handler); }
  // The double click: the frame docks the bar at the other side, the flag
  // is inverted and written to "m_bStatusBarTop".
  void ToggleSide();

 private:
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd);

  std::vector<CInfoArea> areas_;
  int lineHeight_ = 22;
  int mode_ = 1;
  int leftMargin_ = 8;
  int current_ = 0;
  COLORREF textColour_ = 0;
  bool statusBarTop_ = false;
  std::function<void(bool)> dock_;
  HWND window_ = nullptr;
};

// The layout view's info bar: a left text and a right text. A window text
// set on its window (SetWindowText) becomes the left text.
class CInfoBar {
 public:
  // The view's bar, null before the view made one.
  static CInfoBar* GetViewBar();
  static void SetViewBar(CInfoBar* bar);

  // The left text when which is null, else the right text.
  void SetField(const void* which, const char* text);
  const std::string& GetLeftText() const { return left_; }
  const std::string& GetRightText() const { return right_; }
  HWND GetWindow() const { return window_; }
  void SetWindow(HWND window) { window_ = window; }
  // Makes the bar's window as a child of the view; false when it cannot be
  // made. Destroy (or the destructor) takes it down.
  bool Create(HWND parent, const RECT& rect, UINT id);
  void Destroy();
  ~CInfoBar();

  // The rectangle the left text is drawn in, for a client rectangle: inside
  // the frame, less 50 pixels on the right and the ruler thickness on the
  // left.
  static RECT LeftTextRect(const RECT& client);

 private:
  static LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void Paint(HWND hwnd);

  std::string left_;
  std::string right_;
  HWND window_ = nullptr;
};

// Writes the text into the program-wide bar's current area in the colour,
// unless the hold time of an earlier text still runs (then nothing
// happens); a non-zero holdMs keeps this text that long. True when written.
bool SetInfoBarText(const char* text, COLORREF colour, DWORD holdMs);
// When the view's info bar exists: its field and an immediate repaint.
void SetInfoBarField(const void* which, const char* text);
// For tests: ends any hold time.
void ResetInfoBarHoldForTest();
