// HCIcon: one high-colour icon of the program's icon table: a command's
// 32-bit picture (blue, green, red, alpha; not premultiplied; top row
// first) with what the bar showing it writes into it: its name and group
// text, its group count and expanded and shown switches, the group-start
// and group-end marks, its place in the bar (or in a fly-out, once one
// set it), its state word (0x10000 checked, 0x40000 disabled), whether it
// is held down, and its sort ordinal in a fly-out or toolbar.
//
// Draw alpha-blends the picture over what the window already shows, on
// the table's pressed background (the icon of command 1) when pressed and
// on its hover background (command 2) under the cursor; a disabled icon
// is washed out and gets neither background. A copy has its own pixels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

struct IconImage;

class HCIcon {
 public:
  static constexpr DWORD kChecked = 0x10000;
  static constexpr DWORD kDisabled = 0x40000;
  // The reserved commands of the pressed and the hover background.
  static constexpr unsigned kPressedBackground = 1;
  static constexpr unsigned kHoverBackground = 2;

  unsigned id = 0;
  int width = 0;
  int height = 0;
  std::string name;
  std::string group;
  int groupCount = 0;
  int expanded = 0;
  int shown = 0;
  bool groupStart = false;
  bool groupEnd = false;
  // Width x height pixels, 4 bytes each; empty: no picture.
  std::vector<std::uint8_t> pixels;
  int x = 0;
  int y = 0;
  int flyX = 0;
  int flyY = 0;
  DWORD state = 0;
  bool inFlyout = false;
  bool pressed = false;
  float ordinal = 0;

  bool HasBitmap() const { return !pixels.empty(); }
  int GetX() const { return inFlyout ? flyX : x; }
  int GetY() const { return inFlyout ? flyY : y; }
  RECT GetRect() const { return RECT{GetX(), GetY(), GetX() + width, GetY() + height}; }
  void SetFlyoutPosition(int fx, int fy) {
    flyX = fx;
    flyY = fy;
    inFlyout = true;
  }
  void SetState(DWORD word) { state = word; }
  bool IsDisabled() const { return (state & kDisabled) != 0; }
  // Whether one of the ";"-separated names of the group text is the name.
  bool IsInGroup(const std::string& wanted) const;

  // Draws the icon into dc (client coordinates of window): mode 0 normal,
  // 1 pressed, 2 toolbar (pressed when held down or checked). Answers its
  // rectangle, empty without a picture.
  RECT Draw(HWND window, HDC dc, int mode) const;
  // The picture alone at a point.
  void DrawAt(HDC dc, int atX, int atY) const;

  // Writes the picture as a 32-bit PNG; false, with the imaging library's
  // reason in error when given, for an icon without a picture or a failed
  // write.
  bool WritePng(const std::string& path, std::string* error = nullptr) const;
  // The picture into the data folder's "HCIcons" (made when missing), as
  // PngFileName(name) (the command number for an icon without a name);
  // false when it could not be written.
  bool SaveAsPng() const;
  // The file name an icon's name gives: " " and ">" become "_", then
  // "___" and then "__" become "_", then "/" becomes "_"; ".png" appended.
  static std::string PngFileName(const std::string& name);

  // Blends a picture over destination pixels (4 bytes each), washed out
  // when asked: each colour moved 60 % of the way towards 210 first.
  static void Blend(std::uint8_t* destination, const std::uint8_t* source, int count,
                    bool washedOut);

  // The built-in vector picture of the icon's command rendered at the
  // ratio, and its offset in device pixels within the cell; false when the
  // icon shows other pixels than that picture (a user's own icon set) or
  // the ratio is 1.
  bool SharpPicture(double ratio, IconImage& out, int* offset) const;

  // A cell at device resolution (0xFFRRGGBB): the cell's pixels before the
  // icon enlarged, the sharp picture laid over at offset, and where the
  // cell's final pixels differ from those just after the icon (drawn on
  // top of it) those pixels enlarged. Empty when the cells do not match
  // the size.
  static std::vector<std::uint32_t> ComposeSharpCell(
      int width, int height, const std::vector<std::uint32_t>& before,
      const std::vector<std::uint32_t>& after, const std::vector<std::uint32_t>& final,
      const IconImage& sharp, int offset, int deviceWidth, int deviceHeight);
};
