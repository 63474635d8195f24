/*
 * Translates between a float and the field's text in one of two modes chosen by scaled_: a
 * percentage, or a length in the display unit. Step makes the whole round trip, reading through
 * GetValue and writing through SetValue, so typed text is its starting point. lastGood_ is the
 * fallback GetValue gives for unusable text; in percent mode SetValue updates it here, in length
 * mode both do.
 */
#include "ui/controls/PercentEditBox.h"

#include <string>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "platform/windows/WindowPaint.h"

CPercentEditBox::CPercentEditBox(double factor, int decimals, DWORD styleFlags)
    : CEditBox(styleFlags), factor_(factor), decimals_(decimals) {}

void CPercentEditBox::SetValue(const void* value) {
  if (!value) {
    ShowText("");
    return;
  }
  float v = *static_cast<const float*>(value);
  if (scaled_) {
    TraceMsg("[@PercentEdit] %.4f (*val %f  m scale %f)", v, v, scale_);
    // The blank for zero returns before lastGood_ is set, so an earlier value stays the fallback.
    if (v == 0 && (styleFlags_ & EBF_BLANKZERO)) {
      ShowText("");
      return;
    }
    lastGood_ = v;
    const std::string text =
        FormatUnits(nullptr, InchesToDisplayUnits(v), GetDefaultPrecision(), 0, 0, false);
    ShowText(text.c_str());
    TraceMsg("[@PercentEdit] %s", text.c_str());
    if (m_hWnd) UpdateWindow(m_hWnd);
    return;
  }
  // A rejected value leaves lastGood_ alone and the field shows that older value; with factor 100,
  // 0.25 is shown as 25 percent.
  if (ValidateValue(v, true, nullptr)) lastGood_ = v;
  std::string text = FormatUnitsRingPrec(lastGood_ * factor_, decimals_, true);
  text += '%';
  ShowText(text.c_str());
}

void CPercentEditBox::GetValue(void* value) {
  if (!value) return;
  auto* out = static_cast<float*>(value);
  std::string text = ReadText();
  // Reads the blank that SetValue shows for zero back as 0.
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
  // One step is the kind's step divided by the scale (length mode) or the
  // factor (percent mode), so that factor 100 and step 1 move by 1 %.
  const float step = scaled_ ? GetStep(direction, v) / scale_
                             : static_cast<float>(GetStep(direction, v) / factor_);
  AddStep(v, direction, step);
  SetValue(&v);
}

float CPercentEditBox::GetStep(int direction, float value) const {
  if (!scaled_) return CEditBox::GetStep(direction, value);
  // A relative step of 0.1 at value 20 gives 2; at 0 the plain step applies, since a relative one
  // could not leave zero.
  if (relativeStep_ && value != 0) return static_cast<float>(direction) * scaledStep_ * value;
  return static_cast<float>(direction) * scaledStep_;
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
