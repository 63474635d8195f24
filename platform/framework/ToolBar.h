// The class library's toolbar shape: a control bar that holds a list of
// buttons (TBBUTTON records) drawn from one image strip. Buttons sit in
// rows from the left border; a separator is as wide as its image index
// says; a button with the wrap state ends its row. A click on an enabled
// button sends WM_COMMAND with its command id to the bar's parent.
// The bar owns the strip bitmap it is given. User-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/framework/ControlBar.h"
#include "platform/gdi/VectorIcons.h"

// Button states and styles.
constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_WRAP = 0x20;
constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE BTNS_SHOWTEXT = 0x40;
constexpr DWORD TBSTYLE_EX_MIXEDBUTTONS = 0x08;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD CCS_ADJUSTABLE = 0x0020;

class CCmdUI;

struct TBBUTTON {
  int iBitmap;  // image index; the width in pixels of a separator
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[2];
  std::uintptr_t dwData;
  INT_PTR iString;  // -1 for none
};

class CToolBar : public CControlBar {
 public:
  ~CToolBar() override;

  // Creates the bar as a child of parent; controlStyle holds the toolbar
  // styles (TBSTYLE_FLAT, CCS_ADJUSTABLE), style the window and bar styles.
  bool CreateEx(HWND parent, DWORD controlStyle, DWORD style, const RECT& borders, UINT id);

  int GetButtonCount() const { return static_cast<int>(buttons_.size()); }
  bool GetButton(int index, TBBUTTON* button) const;
  // Appends a button; false for a null record.
  bool AddButton(const TBBUTTON& button);
  // Inserts before index (at the end when index is the count).
  bool InsertButton(int index, const TBBUTTON& button);
  bool DeleteButton(int index);
  void SetButtonImage(int index, int image);
  // The button's rectangle in the bar's client area; empty for a hidden
  // button or an index out of range.
  RECT GetItemRect(int index) const;
  int CommandToIndex(int command) const;

  void SetSizes(SIZE button, SIZE image);
  SIZE GetButtonSize() const { return buttonSize_; }
  SIZE GetImageSize() const { return imageSize_; }
  // Takes the strip; answers the previous one, which the caller deletes.
  HBITMAP SetBitmap(HBITMAP bitmap);
  HBITMAP GetBitmap() const { return bitmap_; }
  // Device-resolution copies of the strip's cells, made for a pixel ratio
  // (one per cell in strip order; an empty cell has none). An enabled
  // button whose window has that ratio shows its cell's copy in place of
  // the strip's pixels enlarged.
  void SetSharpImages(double ratio, std::vector<IconImage> cells);
  // Adds a label to the bar's string list; answers its index.
  int AddString(const char* text);
  std::string GetString(INT_PTR index) const;
  void SetExtendedStyle(DWORD style) { extendedStyle_ = style; }
  DWORD GetExtendedStyle() const { return extendedStyle_; }
  DWORD GetControlStyle() const { return controlStyle_; }
  void SetControlStyle(DWORD style) { controlStyle_ = style; }
  // Lays the buttons out again and sizes the bar to them; answers the
  // number of rows.
  int AutoSize();
  SIZE CalcFixedLayout(bool stretch, bool horizontal) override;
  // Each button's command is offered to target as an update request: what
  // a handler enables and checks becomes the button's TBSTATE_ENABLED and
  // TBSTATE_CHECKED. A command no update handler takes keeps its state:
  // the program's view forwards every command it does not map to the
  // layout editor, so every command has a handler.
  void OnUpdateCmdUI(CFrameWnd* target, bool disableIfNoHandler) override;
  // After the target, the bar's own update of each button, and of each
  // control slot (a separator with a command: the control of that id,
  // enabled or disabled through the record). The base does nothing.
  virtual void OnUpdateOwnCmdUI(CCmdUI* cmdUI) { (void)cmdUI; }
  // Sets a button's state bits; repaints when they change.
  void SetButtonState(int index, BYTE state);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Paints the face and the buttons; derived bars paint over it.
  virtual void OnPaint();
  void PaintButtons(HDC dc);
  void Layout();
  // A button with BTNS_SHOWTEXT, a string and no image shows its string.
  bool ShowsCaption(const TBBUTTON& b) const;
  // Hands the window the device-resolution copy of a strip cell just
  // drawn at (x, y) of dc (as a grey silhouette for a disabled button),
  // when there is one for the window's ratio.
  void ShowSharpImage(HDC dc, int image, int x, int y, bool silhouette);
  int CaptionWidth(const std::string& text) const;
  // Called after every layout of the buttons; the base does nothing.
  virtual void OnLayout() {}

  std::vector<TBBUTTON> buttons_;
  std::vector<RECT> rects_;
  std::vector<std::string> strings_;
  SIZE buttonSize_{23, 22};
  SIZE imageSize_{16, 15};
  HBITMAP bitmap_ = nullptr;
  double sharpRatio_ = 1.0;
  std::vector<IconImage> sharpImages_;
  DWORD extendedStyle_ = 0;
  DWORD controlStyle_ = 0;
  int pressed_ = -1;
};
