/*
 * Finds a control's rectangle within its dialog and moves numbers between controls and doubles.
 */
#include "ui/dialogs/helpers/DialogAnchors.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowPosition.h"

RECT GetChildRect(HWND parent, HWND child) {
  RECT r{};
  // Without a child the result is an all-zero rectangle.
  if (!child) return r;
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  POINT bottomRight{r.right, r.bottom};
  ScreenToClient(parent, &topLeft);
  ScreenToClient(parent, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

bool ReadDlgItemNumber(HWND dialog, int id, double& out) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // strtod leaves end at the start when it finds no number, as in an empty text.
  if (end == text) return false;
  while (*end == ' ' || *end == '\t') ++end;
  // " 12.5 " gives 12.5, while "12 mm" fails at the "m". strtod also accepts "inf" and "nan",
  // which the finite test turns away.
  if (*end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

void SetDlgItemNumber(HWND dialog, int id, double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  SetDlgItemText(dialog, id, text);
}
