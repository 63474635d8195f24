/*
 * Keeps the tools of one toolbox button in parallel arrays and paints the button with plain GDI
 * calls. Reset comes first and may load the remembered index, AddTool then fills the arrays, and
 * GetCurrentTool brings the index into range once the count is known. Draw relies on that
 * correction before it indexes the arrays. The image strips are shared by all buttons and belong
 * to whoever passed them in; nothing here deletes them.
 */
#include "ui/toolbox/ToolButton.h"

#include <cstdio>
#include <string>

#include "exchange/SystemVersion.h"
#include "platform/gdi/GdiBitmaps.h"
#include "platform/gdi/GdiDeviceContexts.h"
#include "platform/gdi/GdiDrawing.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/windows/WinStyles.h"
#include "platform/windows/WindowPaint.h"
#include "services/settings/SettingsStore2.h"

HBITMAP CToolButton::normalStrip_ = nullptr;
HBITMAP CToolButton::checkedStrip_ = nullptr;
int CToolButton::markerImage_ = 0;

namespace {

// Family 12 gives "ToolBoxDefaults[12]".
std::string DefaultsKey(int family) {
  char key[40];
  std::snprintf(key, sizeof key, "ToolBoxDefaults[%d]", family);
  return key;
}

// The family is tested before the store, and a missing store counts as no default. Buttons can
// therefore be constructed, with family -1, before the settings exist.
bool HasDefault(int family) {
  return family >= CToolButton::kFirstFamily && family < CToolButton::kFamilyLimit &&
         CurrentSettingsStore;
}

void FillColour(HDC dc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// A run of pixels across (dx 1) or down (dy 1).
void Run(HDC dc, int x, int y, int length, bool across, COLORREF colour) {
  for (int i = 0; i < length; ++i) SetPixel(dc, across ? x + i : x, across ? y : y + i, colour);
}

void CopyCell(HDC dc, HBITMAP strip, int cell, int x, int y) {
  if (!strip || cell < 0) return;
  HDC images = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(images, strip);
  BitBlt(dc, x, y, CToolButton::kImageSize, CToolButton::kImageSize, images,
         cell * CToolButton::kImageSize, 0, SRCCOPY);
  // A bitmap can be selected into one device context at a time, so the strip is released here
  // before the context goes; the next copy can then select it again.
  SelectObject(images, old);
  DeleteDC(images);
}

}  // namespace

void CToolButton::SetImageStrips(HBITMAP normal, HBITMAP checked, int markerImage) {
  normalStrip_ = normal;
  checkedStrip_ = checked;
  markerImage_ = markerImage;
}

void CToolButton::Reset(int family) {
  x_ = y_ = 0;
  current_ = 0;
  count_ = 0;
  width_ = height_ = 26;
  flyout_ = false;
  family_ = family;
  // The stored index is taken unchecked, because no tools have been added yet to compare it with.
  if (HasDefault(family))
    current_ = CurrentSettingsStore->GetIntDefault(DefaultsKey(family).c_str(), 0);
}

void CToolButton::SaveDefault() const {
  if (HasDefault(family_)) CurrentSettingsStore->SetInt(DefaultsKey(family_).c_str(), current_);
}

// The index is stored and saved as given; a value out of range is corrected later by
// GetCurrentTool, and that correction is not saved.
void CToolButton::SetCurrentTool(int index) {
  current_ = index;
  SaveDefault();
}

bool CToolButton::AddTool(int command, int image) {
  if (count_ >= kMaxTools) return false;
  commands_[count_] = command;
  images_[count_] = image;
  states_[count_] = 0;
  ++count_;
  return true;
}

bool CToolButton::FindTool(int command, int* index) const {
  for (int i = 0; i < count_; ++i) {
    if (commands_[i] != command) continue;
    if (index) *index = i;
    return true;
  }
  return false;
}

int CToolButton::GetToolImage(int command, bool* missing) const {
  int index = -1;
  const bool found = FindTool(command, &index);
  if (missing) *missing = !found;
  return found ? images_[index] : 0;
}

int CToolButton::GetCurrentTool() const {
  if (count_ == 0) return 0;
  // The index is mutable so that this const getter can repair it: with 3 tools, a remembered 5
  // becomes 0.
  if (current_ < 0 || current_ >= count_) current_ = 0;
  return commands_[current_];
}

int CToolButton::GetCommand(int index) const {
  return index >= 0 && index < count_ ? commands_[index] : 0;
}

int CToolButton::GetImage(int index) const {
  return index >= 0 && index < count_ ? images_[index] : 0;
}

DWORD CToolButton::GetToolState(int index) const {
  return index >= 0 && index < count_ ? states_[index] : 0;
}

int CToolButton::SetToolState(int index, DWORD state) {
  if (index >= 0 && index < count_) states_[index] = state;
  return index;
}

bool CToolButton::IsPushed(int type) const {
  if (flyout_) return type != 0;
  // Called for its side effect: the checked test below reads the current index, which must be in
  // range first.
  GetCurrentTool();
  return type == 1 || (type == 2 && IsCurrentChecked());
}

void CToolButton::Draw(HDC dc, int type) const {
  GetCurrentTool();
  const bool pushed = IsPushed(type);
  const bool checkedLook = pushed && !flyout_;
  const int d = pushed ? 1 : 0;
  // The outer size comes from the width alone and rounds down: width 26 gives margin 5 and size
  // 26, width 25 gives margin 4 and size 24.
  const int outer = GetOuterSize();
  const int x = x_;
  const int y = y_;
  RECT fill{x, y, x + outer, y + outer};
  if (flyout_) fill = RECT{x - 1, y - 1, x + outer + 1, y + outer + 1};
  FillColour(dc, fill, GetSysColor(checkedLook ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE));
  if (ShowsMarker()) {
    // The marker goes down before the tool image, which overwrites it where the two overlap. On a
    // 26-pixel button at 0 the marker starts at 8 and the image covers 5 to 20.
    CopyCell(dc, normalStrip_, markerImage_ - 1, x + outer - kImageSize - 2 + d,
             y + outer - kImageSize - 2 + d);
  } else if (count_ > 1) {
    // Without a marker cell: a small corner pointing to the lower right.
    const int R = x + outer - 3;
    const int B = y + outer - 3;
    // These six pixels form a small triangle with its right angle at (R, B).
    SetPixel(dc, R - 1, B - 1, RGB(0, 0, 0));
    Run(dc, R - 2, B, 3, true, RGB(0, 0, 0));
    Run(dc, R, B - 2, 3, false, RGB(0, 0, 0));
  }
  if (count_ > 0) {
    const int ix = x + GetMargin() + d;
    const int iy = y + GetMargin() + d;
    // Without a checked strip the normal image serves for the checked look too.
    CopyCell(dc, checkedLook && checkedStrip_ ? checkedStrip_ : normalStrip_, images_[current_], ix,
             iy);
    if (IsCurrentDisabled()) {
      // A disabled tool is washed out: every other pixel takes the face.
      const COLORREF face = GetSysColor(checkedLook ? COLOR_BTNHIGHLIGHT : COLOR_BTNFACE);
      // Odd rows start one pixel later, which makes a checkerboard.
      for (int py = 0; py < kImageSize; ++py)
        for (int px = (py & 1); px < kImageSize; px += 2) SetPixel(dc, ix + px, iy + py, face);
    }
  }
  const COLORREF S = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF H = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF black = RGB(0, 0, 0);
  const int W = width_;
  const int T = height_;
  const bool newerLook = IsXPOrLater(true);
  if (!pushed) {
    if (flyout_ || newerLook) return;
    Run(dc, x, y, W, true, H);
    Run(dc, x, y, T, false, H);
    Run(dc, x + 1, y + T - 1, W - 1, true, S);
    Run(dc, x + W - 1, y + 1, T - 1, false, S);
    // The black edge lies one pixel beyond the width and height: for 26 x 26 at 0 it is column and
    // row 26, outside the area filled above.
    Run(dc, x, y + T, W + 1, true, black);
    Run(dc, x + W, y, T + 1, false, black);
  } else if (flyout_) {
    Run(dc, x, y, W, true, S);
    Run(dc, x, y, T, false, S);
    Run(dc, x + 1, y + T - 1, W - 2, true, H);
    Run(dc, x + W - 1, y + 1, T - 2, false, H);
  } else if (newerLook) {
    // The top and left lines lie one pixel outside the button, and the single pixels at the two
    // left corners join them into a rounded outline.
    Run(dc, x + 1, y - 1, W - 2, true, S);
    Run(dc, x - 1, y + 1, T - 2, false, S);
    SetPixel(dc, x, y, S);
    SetPixel(dc, x, y + T - 1, S);
    Run(dc, x + W, y + 1, T - 2, false, H);
  } else {
    Run(dc, x + 1, y + 1, W, true, S);
    Run(dc, x + 1, y + 1, T, false, S);
  }
}
