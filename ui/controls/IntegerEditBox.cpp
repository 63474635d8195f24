#include "ui/controls/IntegerEditBox.h"

#include <cstdio>
#include <cstdlib>

#include "core/Units.h"
#include "core/logs/Trace.h"

void CIntegerEditBox::SetValue(const void* value) {
  if (!value) {
    ShowText("");
    return;
  }
  int v = *static_cast<const int*>(value);
  if (ValidateValue(static_cast<float>(v), true, nullptr)) lastGood_ = static_cast<float>(v);
  char text[16];
  std::snprintf(text, sizeof text, "%d", static_cast<int>(lastGood_));
  ShowText(text);
}

void CIntegerEditBox::GetValue(void* value) {
  if (!value) return;
  auto* out = static_cast<int*>(value);
  std::string text = ReadText();
  if (CheckNumberText(text)) {
    int v = std::atoi(text.c_str());
    if (ValidateValue(static_cast<float>(v), false, nullptr)) lastGood_ = static_cast<float>(v);
  }
  *out = static_cast<int>(lastGood_);
}

void CIntegerEditBox::Step(int direction) {
  int v = 0;
  GetValue(&v);
  float x = static_cast<float>(v);
  AddStep(x, direction, 0);
  int result;
  if (x > static_cast<float>(v) && x - static_cast<float>(v) < 1) {
    result = v + 1;
  } else if (x < static_cast<float>(v) && static_cast<float>(v) - x < 1) {
    result = v - 1;
  } else {
    result = static_cast<int>(x);
  }
  SetValue(&result);
}

bool CIntegerEditBox::OnChar(UINT ch) {
  TraceMsg("CIntegerEditBox: OnChar: '%c'", static_cast<char>(ch));
  if (OfferToFilterAndBar(ch)) return false;
  return OnCharRules(ch);
}
