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

const char* ReadItem(HWND dialog, int controlId) {
  GetDlgItemText(dialog, controlId, g_itemText, kItemTextSize);
  return g_itemText;
}

void ShowNumber(HWND dialog, int controlId, double value, int decimals, const char* suffix) {
  std::string text = FormatUnits(nullptr, value, decimals, 0, 0, false);
  text += suffix;
  SetDlgItemText(dialog, controlId, text.c_str());
}

float& FloatAt(const DialogExchangeItem& item) { return *static_cast<float*>(item.value); }

}  // namespace

double GetDlgItemNumber(HWND dialog, int controlId) {
  return ParseNumberText(ReadItem(dialog, controlId));
}

double GetDlgItemLength(HWND dialog, int controlId) {
  return ParseDisplayLength(ReadItem(dialog, controlId));
}

bool GetDlgItemPositiveLength(HWND dialog, int controlId, double& inches) {
  char text[200] = {};
  GetDlgItemText(dialog, controlId, text, static_cast<int>(sizeof text));
  if (!IsNumberText(text)) return false;
  const double value = ParseDisplayLength(text);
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

void TransferDataToDialog(HWND dialog, const DialogExchangeItem* table) {
  if (!table) return;
  for (const DialogExchangeItem* item = table; item->type != kDdxEnd; ++item) {
    int id = item->controlId;
    switch (item->type) {
      case kDdxNumber:
        SetDlgItemFloat(dialog, id, FloatAt(*item), 3);
        break;
      case kDdxCheck:
        CheckDlgButton(dialog, id, static_cast<UINT>(*static_cast<std::int32_t*>(item->value)));
        break;
      case kDdxPercent:
        SetDlgItemPercent(dialog, id, FloatAt(*item), 2);
        break;
      case kDdxLength:
        SetDlgItemLength(dialog, id, FloatAt(*item));
        break;
      case kDdxText:
        SetDlgItemText(dialog, id, static_cast<const char*>(item->value));
        break;
      case kDdxUnsigned:
        SetDlgItemInt(dialog, id, *static_cast<std::uint32_t*>(item->value), FALSE);
        break;
      case kDdxAngle:
        SetDlgItemFloat(dialog, id, FloatAt(*item) * kRadToDeg, 1);
        break;
      case kDdxComboText:
        SendDlgItemMessage(dialog, id, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(item->value));
        break;
      case kDdxLengthFine:
        SetDlgItemLengthPrec(dialog, id, FloatAt(*item), 5);
        break;
      case kDdxLengthCoarse:
        SetDlgItemLengthPrec(dialog, id, FloatAt(*item), 2);
        break;
      default:
        TraceMsg("DDX: unknown type");
        break;
    }
  }
}

void TransferDataFromDialog(HWND dialog, const DialogExchangeItem* table) {
  if (!table) return;
  for (const DialogExchangeItem* item = table; item->type != kDdxEnd; ++item) {
    int id = item->controlId;
    switch (item->type) {
      case kDdxNumber:
      case kDdxPercent:
        FloatAt(*item) = static_cast<float>(GetDlgItemNumber(dialog, id));
        break;
      case kDdxCheck:
        *static_cast<std::int32_t*>(item->value) =
            static_cast<std::int32_t>(IsDlgButtonChecked(dialog, id));
        break;
      case kDdxText:
      case kDdxComboText:
        GetDlgItemText(dialog, id, static_cast<char*>(item->value), item->size);
        break;
      case kDdxUnsigned:
        *static_cast<std::uint32_t*>(item->value) = GetDlgItemInt(dialog, id, nullptr, FALSE);
        break;
      case kDdxAngle:
        FloatAt(*item) = static_cast<float>(GetDlgItemNumber(dialog, id) / kRadToDeg);
        break;
      case kDdxLength:
      case kDdxLengthFine:
      case kDdxLengthCoarse:
        FloatAt(*item) = static_cast<float>(GetDlgItemLength(dialog, id));
        break;
      default:
        break;
    }
  }
}
