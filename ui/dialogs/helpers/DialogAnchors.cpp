#include "ui/dialogs/helpers/DialogAnchors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

namespace {

RECT ClientArea(HWND dialog, int width, int height) {
  RECT client{};
  GetClientRect(dialog, &client);
  if (width != 0) client.right = client.left + width;
  if (height != 0) client.bottom = client.top + height;
  return client;
}

}  // namespace

RECT GetChildRect(HWND parent, HWND child) {
  RECT r{};
  if (!child) return r;
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  POINT bottomRight{r.right, r.bottom};
  ScreenToClient(parent, &topLeft);
  ScreenToClient(parent, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void AnchorDialogItem(HWND dialog, int id, std::uint32_t flags, int offset) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return;
  RECT c{};
  GetClientRect(dialog, &c);
  RECT r = GetChildRect(dialog, control);
  const LONG width = r.right - r.left;
  const LONG height = r.bottom - r.top;
  bool move = true;
  if (flags & kAnchorBottomMove) {
    r.top = c.bottom - offset;
    move = true;
  }
  if (flags & kAnchorRightMove) {
    r.left = c.right - offset;
    move = true;
  }
  if (flags & kAnchorTopMove) {
    r.top = c.top + offset;
    move = true;
  }
  if (flags & kAnchorLeftMove) {
    r.left = c.left + offset;
    move = true;
  }
  if (flags & kAnchorBottomEdgeResize) {
    r.bottom = c.bottom - offset;
    move = false;
  }
  if (flags & kAnchorRightEdgeResize) {
    r.right = c.right - offset;
    move = false;
  }
  if (flags & kAnchorRightFromLeft) {
    r.right = c.left + offset;
    move = false;
  }
  if (flags & kAnchorForceMove) move = true;
  if (move)
    SetWindowPos(control, nullptr, r.left, r.top, width, height, SWP_NOZORDER | SWP_NOSIZE);
  else
    SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                 SWP_NOZORDER | SWP_NOMOVE);
}

int MeasureDialogAnchor(HWND dialog, int id, std::uint32_t flags, int width, int height) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return 0;
  const RECT c = ClientArea(dialog, width, height);
  const RECT r = GetChildRect(dialog, control);
  int offset = 0;
  if (flags & kAnchorBottomMove) offset = c.bottom - r.top;
  if (flags & kAnchorRightMove) offset = c.right - r.left;
  if (flags & kAnchorTopMove) offset = r.top - c.top;
  if (flags & kAnchorLeftMove) offset = r.left - c.left;
  if (flags & kAnchorBottomEdgeResize) offset = c.bottom - r.bottom;
  if (flags & kAnchorRightEdgeResize) offset = c.right - r.right;
  if (flags & kAnchorRightFromLeft) offset = r.right - c.left;
  return offset;
}

void AnchorDialogItems(HWND dialog, const int* ids, const std::uint32_t* flags, const int* offsets,
                       int count) {
  for (int i = 0; i < count; ++i) AnchorDialogItem(dialog, ids[i], flags[i], offsets[i]);
}

void MeasureDialogAnchors(HWND dialog, const int* ids, const std::uint32_t* flags, int* offsets,
                          int count, int width, int height) {
  for (int i = 0; i < count; ++i)
    offsets[i] = MeasureDialogAnchor(dialog, ids[i], flags[i], width, height);
}

double GetDlgItemFloat(HWND dialog, int id) {
  char text[19] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return std::atof(text);
}

bool ReadDlgItemNumber(HWND dialog, int id, double& out) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  if (end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  if (*end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

void SetDlgItemNumber(HWND dialog, int id, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  SetDlgItemText(dialog, id, text);
}

double GetWindowLength(HWND window) {
  char text[19] = {};
  if (window) GetWindowText(window, text, sizeof text);
  return ParseDisplayLength(text);
}
