/*
 * Turns the field's text into a float and back, with lastGood_ as the fallback whenever a text or
 * value breaks the rules.
 */
#include "ui/controls/FloatEditBox.h"

#include "core/Units.h"

CFloatEditBox::CFloatEditBox(DWORD styleFlags, int decimals)
    : CEditBox(styleFlags), decimals_(decimals) {}

const char* CFloatEditBox::Format(float value, int decimals) {
  if (decimals == 0 || decimals == 3) return FormatUnitsRing(value, true);
  return FormatUnitsRingPrec(value, decimals, true);
}

void CFloatEditBox::SetValue(const void* value) {
  if (!value) {
    ShowText("");
    return;
  }
  float v = *static_cast<const float*>(value);
  if (ValidateValue(v, true, nullptr)) lastGood_ = v;
  // The last good value is shown, not v: with a maximum of 10 and a last good value of 4, setting
  // 12 shows 4.
  ShowText(Format(lastGood_, GetDecimals()));
}

void CFloatEditBox::GetValue(void* value) {
  if (!value) return;
  auto* out = static_cast<float*>(value);
  std::string text = ReadText();
  if (!CheckNumberText(text)) {
    *out = lastGood_;
    return;
  }
  float v = static_cast<float>(ParseNumberText(text.c_str()));
  if (ValidateValue(v, false, nullptr)) lastGood_ = v;
  *out = lastGood_;
}

void CFloatEditBox::Step(int direction) {
  float v = 0;
  GetValue(&v);
  // A step of 0 makes AddStep take its size from GetStep.
  AddStep(v, direction, 0);
  SetValue(&v);
}
