// CToolButton: one button of the classic toolbox (a tool family of up to
// 40 tools, showing the family's current tool) or of a family's fly-out
// (one tool, flat until pushed). A family button keeps the index of its
// current tool under "ToolBoxDefaults[%d]" with its family number; only
// families 0 to 199 read or write it, fly-out buttons (family -1) never.
//
// Images are 16 x 16 cells of two strips shared by every button, image n
// at x = 16 n: the normal strip and the strip of the checked look; a family
// of more than one tool also shows the family marker, a cell of the normal
// strip given by its 1-based number. The margin round the image is
// (width - 16) / 2, so the outer size is 16 + 2 x margin. User-interface
// thread only.
#pragma once

#include "platform/gdi/GdiTypes.h"

// A tool's state bits.
constexpr DWORD kToolChecked = 0x10000;
constexpr DWORD kToolDisabled = 0x40000;

class CToolButton {
 public:
  static constexpr int kMaxTools = 40;
  static constexpr int kImageSize = 16;
  static constexpr int kFirstFamily = 0;
  static constexpr int kFamilyLimit = 200;

  CToolButton() { Reset(-1); }

  // Empties the button for a family (-1: none): position, count and
  // current index 0, size 26 x 26, not a fly-out button; a family from 0
  // to 199 reads its current index from the settings.
  void Reset(int family);
  // Writes the current index to the family's setting (families 0 to 199).
  void SaveDefault() const;

  // Appends a tool with state 0; false when the button already holds 40.
  bool AddTool(int command, int image);
  // Whether the command is one of the tools, and its index into *index.
  bool FindTool(int command, int* index = nullptr) const;
  // The tool's image; 0 with *missing set when the command is no tool.
  int GetToolImage(int command, bool* missing = nullptr) const;
  // The command of the current tool (0 without tools); a current index
  // out of range is first set to 0.
  int GetCurrentTool() const;
  int GetCurrentIndex() const { return current_; }
  // Stores the index and writes it to the family's setting.
  void SetCurrentTool(int index);
  // Stores the index only (the running tool shown, not a choice).
  void SetCurrentIndex(int index) { current_ = index; }

  int GetCount() const { return count_; }
  int GetCommand(int index) const;
  int GetImage(int index) const;
  DWORD GetToolState(int index) const;
  // Sets the state word of a tool; returns the index.
  int SetToolState(int index, DWORD state);
  // The current tool's state bits.
  bool IsCurrentChecked() const { return (GetToolState(current_) & kToolChecked) != 0; }
  bool IsCurrentDisabled() const { return (GetToolState(current_) & kToolDisabled) != 0; }
  bool IsMultiTool() const { return count_ > 1; }

  int GetFamily() const { return family_; }
  void SetFlyout(bool on) { flyout_ = on; }
  bool IsFlyout() const { return flyout_; }
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void SetPosition(int x, int y) {
    x_ = x;
    y_ = y;
  }
  // The space round the image: (width - 16) / 2.
  int GetMargin() const { return (width_ - kImageSize) / 2; }
  int GetOuterSize() const { return kImageSize + 2 * GetMargin(); }
  RECT GetRect() const { return RECT{x_, y_, x_ + GetOuterSize(), y_ + GetOuterSize()}; }

  // Draws the button: type 0 normal, 1 pushed, 2 pushed when the current
  // tool is checked (a fly-out button is pushed for any type but 0).
  void Draw(HDC dc, int type) const;
  // Whether a draw of that type shows the pushed look.
  bool IsPushed(int type) const;
  // Whether the family marker is drawn.
  bool ShowsMarker() const { return count_ > 1 && markerImage_ > 0; }

  // The two strips and the marker's 1-based image number, for all buttons.
  static void SetImageStrips(HBITMAP normal, HBITMAP checked, int markerImage = 0);

 private:
  int x_ = 0;
  int y_ = 0;
  int family_ = -1;
  mutable int current_ = 0;
  int count_ = 0;
  int commands_[kMaxTools] = {};
  DWORD states_[kMaxTools] = {};
  int images_[kMaxTools] = {};
  bool flyout_ = false;
  int width_ = 26;
  int height_ = 26;

  static HBITMAP normalStrip_;
  static HBITMAP checkedStrip_;
  static int markerImage_;
};
