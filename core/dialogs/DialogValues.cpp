/*
 * Reads and writes numbers in dialog controls, leaving parsing and formatting to the unit
 * functions. The simple readers share one small static buffer, so a text has to be parsed before
 * the next item is read. All the setters end in ShowNumber, and lengths are converted from inches
 * before they get there.
 */
#include "core/GeomConstants.h"
#include "core/dialogs/DialogValues.h"

#include <cstring>
#include <string>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "platform/dialogs/Dialog.h"

namespace {

// Degrees per radian, as the angle fields of dialogs convert them.
// Dialog items are read through one shared buffer of 20 characters.
constexpr int kItemTextSize = 20;

char g_itemText[kItemTextSize];

// The returned pointer refers to the shared buffer and is overwritten by the next call; copy the
// text if two items are needed together.
const char* ReadItem(HWND dialog, int controlId) {
  GetDlgItemText(dialog, controlId, g_itemText, kItemTextSize);
  return g_itemText;
}

void ShowNumber(HWND dialog, int controlId, double value, int decimals, const char* suffix) {
  std::string text = FormatUnits(nullptr, value, decimals, 0, 0, false);
  text += suffix;
  SetDlgItemText(dialog, controlId, text.c_str());
}

}  // namespace

double GetDlgItemNumber(HWND dialog, int controlId) {
  return ParseNumberText(ReadItem(dialog, controlId));
}

double GetDlgItemLength(HWND dialog, int controlId) {
  return ParseDisplayLength(ReadItem(dialog, controlId));
}

bool GetDlgItemPositiveLength(HWND dialog, int controlId, double& inches) {
  // A local buffer of 200 characters, so that long input is checked as a whole and not cut to the
  // 19 characters of the shared one.
  char text[200] = {};
  GetDlgItemText(dialog, controlId, text, static_cast<int>(sizeof text));
  if (!IsNumberText(text)) return false;
  const double value = ParseDisplayLength(text);
  // Written as a negated comparison so that a NaN is refused as well. The output is assigned only
  // after every check has passed.
  if (!(value > 0) || value > 1e6) return false;
  inches = value;
  return true;
}

void SetDlgItemFloat(HWND dialog, int controlId, double value, int decimals) {
  ShowNumber(dialog, controlId, value, decimals, "");
}

void SetDlgItemLengthPrec(HWND dialog, int controlId, double inches, int decimals) {
  ShowNumber(dialog, controlId, InchesToDisplayUnits(inches), decimals, "");
}

void SetDlgItemLength(HWND dialog, int controlId, double inches) {
  SetDlgItemLengthPrec(dialog, controlId, inches, GetDefaultPrecision());
}

void SetDlgItemPercent(HWND dialog, int controlId, double value, int decimals) {
  ShowNumber(dialog, controlId, value, decimals, "%");
}
