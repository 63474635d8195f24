// Controls that keep to the edges of a resizable dialog, and the readers of
// numbers and lengths from dialog controls. A dialog measures each
// control's offset once, against its first client size, and anchors the
// controls on every resize; the offsets are distances in pixels to the
// edge a flag names. User-interface thread only.
#pragma once

#include <cstdint>

#include "platform/windows/WinTypes.h"

// Anchor flags, applied in this order: the moves 0x10, 0x80, 0x04, 0x08,
// then the resizes 0x01, 0x02, 0x20; 0x40 makes the change a move again.
enum : std::uint32_t {
  kAnchorBottomEdgeResize = 0x01,  // bottom = client bottom - offset
  kAnchorRightEdgeResize = 0x02,   // right = client right - offset
  kAnchorTopMove = 0x04,           // top = client top + offset
  kAnchorLeftMove = 0x08,          // left = client left + offset
  kAnchorBottomMove = 0x10,        // top = client bottom - offset
  kAnchorRightFromLeft = 0x20,     // right = client left + offset
  kAnchorForceMove = 0x40,
  kAnchorRightMove = 0x80,  // left = client right - offset
};

// The child's window rectangle in the parent's client coordinates.
RECT GetChildRect(HWND parent, HWND child);

// Applies the flags to the control with its offset; the last rule that
// applied decides whether the control moves (its size kept) or is resized
// (its position kept). No such control: nothing.
void AnchorDialogItem(HWND dialog, int id, std::uint32_t flags, int offset);
// The offset that the control's flag would restore against a client area of
// width x height (the dialog's own client size for a 0); with several
// flags the last matching one in the order above wins. 0 without a
// control or a flag.
int MeasureDialogAnchor(HWND dialog, int id, std::uint32_t flags, int width, int height);

void AnchorDialogItems(HWND dialog, const int* ids, const std::uint32_t* flags, const int* offsets,
                       int count);
void MeasureDialogAnchors(HWND dialog, const int* ids, const std::uint32_t* flags, int* offsets,
                          int count, int width, int height);

// At most 18 characters of the control's text read as C reads a number.
double GetDlgItemFloat(HWND dialog, int id);
// The control's whole text as a number (blanks around it allowed); false,
// leaving out unchanged, for an empty text or one with anything else in it.
bool ReadDlgItemNumber(HWND dialog, int id, double& out);
// The number into the control with the given decimals.
void SetDlgItemNumber(HWND dialog, int id, double value, int decimals);
// At most 18 characters of the window's text read as a length in display
// units (feet, fractions and unit suffixes too); inches.
double GetWindowLength(HWND window);
