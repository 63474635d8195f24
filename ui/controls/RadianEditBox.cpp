/*
 * Shows a radian value as degrees and turns typed degrees back into radians; Step goes through
 * both, so it counts from the rounded text: 45.0 becomes 46.0.
 */
#include "ui/controls/RadianEditBox.h"

#include "core/Units.h"

void CRadianEditBox::SetValue(const void* value) {
  if (!value) return;
  double degrees = *static_cast<const float*>(value) * kRadToDeg;
  ShowText(FormatUnitsRingPrec(degrees, 1, false));
}

void CRadianEditBox::GetValue(void* value) {
  if (!value) return;
  auto* out = static_cast<float*>(value);
  std::string text = ReadText();
  if (!CheckNumberText(text)) {
    *out = lastGood_;
    return;
  }
  auto v = static_cast<float>(ParseNumberText(text.c_str()) / kRadToDeg);
  // The zero test comes before lastGood_ is set, so a forbidden zero does not become the fallback.
  if (v == 0 && IsZeroForbidden()) {
    *out = lastGood_;
    return;
  }
  lastGood_ = v;
  *out = v;
}

void CRadianEditBox::Step(int direction) {
  float v = 0;
  GetValue(&v);
  v += static_cast<float>(direction / kRadToDeg);
  SetValue(&v);
}
