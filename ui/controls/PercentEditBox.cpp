#include "ui/controls/PercentEditBox.h"

#include <string>

#include "core/Units.h"

CPercentEditBox::CPercentEditBox(double factor, int decimals, DWORD styleFlags)
    : CEditBox(styleFlags), factor_(factor), decimals_(decimals) {}

void CPercentEditBox::SetValue(const void* value) {
  if (!value) {
    ShowText("");
    return;
  }
  float v = *static_cast<const float*>(value);
  if (scaled_) {
    lastGood_ = v;
    if (v == 0 && (styleFlags_ & EBF_BLANKZERO)) {
      ShowText("");
    } else {
      ShowText(FormatUnits(nullptr, InchesToDisplayUnits(v), GetDefaultPrecision(), 0, 0, false));
    }
    return;
  }
  if (ValidateValue(v, true, nullptr)) lastGood_ = v;
  std::string text = FormatUnitsRingPrec(lastGood_ * factor_, decimals_, true);
  text += '%';
  ShowText(text.c_str());
}

void CPercentEditBox::GetValue(void* value) {
  if (!value) return;
  auto* out = static_cast<float*>(value);
  std::string text = ReadText();
  if (text.empty() && scaled_ && (styleFlags_ & EBF_BLANKZERO)) text.assign(1, '0');
  if (!CheckNumberText(text)) {
    *out = lastGood_;
    return;
  }
  float v = scaled_ ? static_cast<float>(ParseDisplayLength(text.c_str()))
                    : static_cast<float>(ParseLengthInches(text.c_str(), nullptr) / factor_);
  if (!ValidateValue(v, false, nullptr)) {
    *out = lastGood_;
    return;
  }
  if (scaled_) lastGood_ = v;
  *out = v;
}

void CPercentEditBox::Step(int direction) {
  float v = 0;
  GetValue(&v);
  float step;
  if (scaled_) {
    step = (relativeStep_ && v != 0) ? static_cast<float>(direction) * v * scaledStep_
                                     : static_cast<float>(direction) * scaledStep_;
    step /= scale_;
  } else {
    step = static_cast<float>(GetStep(direction, v) / factor_);
  }
  AddStep(v, direction, step);
  SetValue(&v);
}

void CPercentEditBox::SetStepMode(bool scaled, float step, float scale) {
  scaled_ = scaled;
  if (scaled) {
    scaledStep_ = step;
  } else {
    step_ = step;
  }
  scale_ = scale;
}

bool CPercentEditBox::OnChar(UINT ch) {
  if (OfferToFilterAndBar(ch)) return false;
  return OnCharRules(ch);
}
