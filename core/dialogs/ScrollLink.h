// A scroll bar tied to an edit box of a dialog: the bar shows where the
// edit box's value lies between a minimum and a maximum, on a scale of 0 to
// 100. The dialog procedure routes its scroll messages with
// IsScrollLinkBar and sets the value from them. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// Flags of a scroll link.
constexpr std::uint32_t kScrollLinkWhole = 0x1;   // whole numbers
constexpr std::uint32_t kScrollLinkBusy = 0x2;    // an update is under way
constexpr std::uint32_t kScrollLinkLength = 0x4;  // the value is a length (inches)

struct ScrollLink {
  HWND dialog;
  std::int32_t scrollBarId;
  std::int32_t editId;
  float minimum;
  float maximum;
  float value;
  float scale;  // 100 / (maximum - minimum)
  float smallStep;
  float largeStep;
  std::uint32_t flags;
};

// Fills the link; a step of 0 becomes a hundredth (small) or a tenth
// (large) of the range. Sets the bar's range to 0-100 and shows the value
// in both controls. A link whose minimum equals its maximum keeps its bar
// at 0. Answers the link.
ScrollLink* InitScrollLink(ScrollLink* link, HWND dialog, int scrollBarId, int editId,
                           float minimum, float maximum, float smallStep, float largeStep,
                           float value, std::uint32_t flags);
// Brings the value to at least the minimum (and at most the maximum when
// asked), to a whole number with kScrollLinkWhole, moves the bar there and
// writes the edit box when asked: whole numbers with 0 decimals, lengths in
// display units, other values with 3 decimals. Does nothing while an update
// is under way (the edit box reports its change while it is written).
ScrollLink* UpdateScrollLink(ScrollLink* link, bool writeText, bool clampToMaximum);
// The edit box's value (a length with kScrollLinkLength, else a number), at
// least the minimum.
float ReadScrollLink(const ScrollLink* link);
// Whether the window is the link's scroll bar.
bool IsScrollLinkBar(const ScrollLink* link, HWND window);
