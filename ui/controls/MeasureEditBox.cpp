/*
 * Converts between lengths in inches, as callers see them, and text in the display unit. A value
 * set from outside is validated before it becomes lastGood_, and one read from the text is parsed,
 * checked and kept the same way. Step chains the two: read, add, show. A pair keeps its first
 * value in lastGood_ and its second in lastGoodSecond_.
 */
#include "ui/controls/MeasureEditBox.h"

#include <cctype>
#include <string>

#include "core/Units.h"
#include "core/logs/Trace.h"

namespace {
// The box whose reads are traced.
constexpr int kTracedBoxId = 9010;
}  // namespace

const char* CMeasureEditBox::Format(float inches) {
  return FormatUnits(nullptr, InchesToDisplayUnits(inches), GetDefaultPrecision(), 0, 0, false);
}

void CMeasureEditBox::SetValue(const void* value) {
  if (passive_) return;
  if (!value) {
    ShowText("");
    Invalidate(true);
    return;
  }
  float v = *static_cast<const float*>(value);
  // The blank for zero skips validation and leaves lastGood_ as it was.
  if (v == 0 && (styleFlags_ & EBF_BLANKZERO)) {
    ShowText("");
  } else {
    if (ValidateValue(v, true, nullptr)) lastGood_ = v;
    ShowText(Format(lastGood_));
  }
  Invalidate(true);
}

void CMeasureEditBox::GetValue(void* value) {
  if (passive_ || !value) return;
  auto* out = static_cast<float*>(value);
  std::string text = ReadText();
  if (text.empty() && (styleFlags_ & EBF_BLANKZERO)) text.assign(1, '0');
  if (!CheckNumberText(text)) return;
  auto v = static_cast<float>(ParseDisplayLength(text.c_str()));
  // A failing value never reaches lastGood_; passing out lets ValidateValue hand back a limit
  // instead.
  if (ValidateValue(v, false, out)) {
    *out = v;
    lastGood_ = v;
  }
  if (GetDlgCtrlID() == kTracedBoxId) {
    TraceMsg("[%d] CMeasureEditBox::GetValue() = %f", kTracedBoxId, static_cast<double>(*out));
  }
}

void CMeasureEditBox::SetValuePair(const float* pair) {
  if (passive_ || !pair) return;
  if (ValidateValue(pair[0], true, nullptr)) lastGood_ = pair[0];
  if (ValidateValue(pair[1], true, nullptr)) lastGoodSecond_ = pair[1];
  std::string text = Format(pair[0]);
  text += ',';
  text += Format(pair[1]);
  ShowText(text.c_str());
}

float CMeasureEditBox::ReadPairValue(const std::string& text, float& lastGood) {
  if (!CheckNumberText(text)) return lastGood;
  auto v = static_cast<float>(ParseDisplayLength(text.c_str()));
  if (!ValidateValue(v, false, nullptr)) return lastGood;
  lastGood = v;
  return v;
}

bool CMeasureEditBox::GetPair(float* pair) {
  if (passive_ || !pair) return true;
  std::string text = ReadText();
  int comma = 0;
  if (!FindComma(&comma)) {
    pair[0] = ReadPairValue(text, lastGood_);
    pair[1] = pair[0];
    return true;
  }
  const auto at = static_cast<std::size_t>(comma);
  // For "3,4" the first value is read from "3" and the second from "4".
  pair[0] = ReadPairValue(text.substr(0, at), lastGood_);
  const std::string second = text.substr(at + 1);
  // A missing or bad second number keeps the former one and fails.
  bool good = CheckNumberText(second);
  float v = 0;
  if (good) {
    v = static_cast<float>(ParseDisplayLength(second.c_str()));
    good = ValidateValue(v, false, nullptr);
  }
  if (good) lastGoodSecond_ = v;
  pair[1] = lastGoodSecond_;
  return good;
}

void CMeasureEditBox::Step(int direction) {
  if (passive_) return;
  // Starts from the last good value, because GetValue leaves v alone when the text is no number.
  float v = lastGood_;
  GetValue(&v);
  AddStep(v, direction, 0);
  SetValue(&v);
}

bool CMeasureEditBox::OnChar(UINT ch) {
  // isalpha is defined only for unsigned char values and EOF, so the range check has to come
  // first.
  if (forwardLetters_ && ch < 0x80 && std::isalpha(static_cast<int>(ch))) {
    ForwardToTool(ch);
    return false;
  }
  return OnCharRules(ch);
}
