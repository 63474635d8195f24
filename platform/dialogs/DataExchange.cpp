/*
 * Each DDX_ routine first asks Present whether it has an exchange and a control, then branches on
 * IsSaving to write the control or read it. The float routines all end in DDX_Suffixed, which
 * formats with NumberText and parses with ReadDecimalText, so showing and reading use the same
 * scale and suffix. Unreadable numbers are reported through Fail, and the caller's variable is
 * assigned only after a successful parse.
 */
#include "platform/dialogs/DataExchange.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"

namespace {

std::string ReadItem(HWND dialog, int id) {
  HWND control = GetDlgItem(dialog, id);
  if (!control) return std::string();
  const int length = GetWindowTextLength(control);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  GetWindowText(control, text.data(), length + 1);
  // The buffer has room for the terminator; cutting at the first null drops it and any length
  // reported beyond the text copied.
  text.resize(std::strlen(text.c_str()));
  return text;
}

std::string Trim(const std::string& text) {
  const char* blanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Negative decimals select %g, so 1234567 becomes "1.23457e+06".
std::string NumberText(double value, int decimals) {
  char buffer[64];
  if (decimals >= 0)
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  else
    std::snprintf(buffer, sizeof buffer, "%g", value);
  return buffer;
}

bool Present(CDataExchange* dx, int id) { return dx && GetDlgItem(dx->GetDialog(), id); }

}  // namespace

bool ReadDecimalText(const std::string& text, double* value) {
  const std::string trimmed = Trim(text);
  if (trimmed.empty()) return false;
  // strtod sets errno only on error, so an old ERANGE would otherwise refuse a good number. The
  // end check refuses "12abc", and isfinite refuses "inf" and "nan", which strtod accepts.
  errno = 0;
  char* end = nullptr;
  const double read = std::strtod(trimmed.c_str(), &end);
  if (!end || *end != '\0' || errno == ERANGE || !std::isfinite(read)) return false;
  *value = read;
  return true;
}

void DDX_Check(CDataExchange* dx, int id, int& value) {
  if (!Present(dx, id)) return;
  if (dx->IsSaving())
    value = IsDlgButtonChecked(dx->GetDialog(), id) != BST_UNCHECKED ? 1 : 0;
  else
    CheckDlgButton(dx->GetDialog(), id, value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  if (!Present(dx, id)) return;
  if (!dx->IsSaving()) {
    // The TRUE makes the UINT print as signed again, so -5 is shown as "-5".
    SetDlgItemInt(dx->GetDialog(), id, static_cast<UINT>(value), TRUE);
    return;
  }
  // A failed read also returns 0, so only ok tells it from a typed "0"; an empty field fails.
  BOOL ok = FALSE;
  const int read = static_cast<int>(GetDlgItemInt(dx->GetDialog(), id, &ok, TRUE));
  if (ok)
    value = read;
  else
    dx->Fail(id);
}

void DDX_Text(CDataExchange* dx, int id, float& value, int decimals) {
  DDX_Suffixed(dx, id, value, decimals, "", 1.0f);
}

void DDX_Text(CDataExchange* dx, int id, std::string& value) {
  if (!Present(dx, id)) return;
  if (dx->IsSaving())
    value = ReadItem(dx->GetDialog(), id);
  else
    SetDlgItemText(dx->GetDialog(), id, value.c_str());
}

void DDX_Suffixed(CDataExchange* dx, int id, float& value, int decimals, const char* suffix,
                  float scale) {
  if (!Present(dx, id)) return;
  // A zero scale would divide by zero when reading.
  if (scale == 0.0f) scale = 1.0f;
  const std::string tail = suffix ? suffix : "";
  if (!dx->IsSaving()) {
    const std::string text =
        NumberText(static_cast<double>(value) * static_cast<double>(scale), decimals) + tail;
    SetDlgItemText(dx->GetDialog(), id, text.c_str());
    return;
  }
  // With scale 100 and one decimal, 0.12345 shows as "12.3": left alone it stays 0.12345, edited
  // to "12.4" it becomes 0.124.
  std::string text = Trim(ReadItem(dx->GetDialog(), id));
  // The text shown for the value, unchanged, keeps the value exactly: a
  // value with more digits than are shown is not rounded by reading it.
  if (text == NumberText(static_cast<double>(value) * static_cast<double>(scale), decimals) + tail)
    return;
  if (!tail.empty() && text.size() >= tail.size() &&
      text.compare(text.size() - tail.size(), tail.size(), tail) == 0)
    text.resize(text.size() - tail.size());
  double read = 0.0;
  // The range is checked after scaling and before the cast, because converting a double beyond
  // float's range is undefined.
  if (!ReadDecimalText(text, &read) ||
      std::fabs(read / scale) > static_cast<double>(std::numeric_limits<float>::max())) {
    dx->Fail(id);
    return;
  }
  value = static_cast<float>(read / static_cast<double>(scale));
}

void DDX_Percent(CDataExchange* dx, int id, float& value) {
  DDX_Suffixed(dx, id, value, 1, "", 100.0f);
}

void DDX_Percent2(CDataExchange* dx, int id, float& value) {
  DDX_Suffixed(dx, id, value, 2, "", 100.0f);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& value) {
  if (!Present(dx, id)) return;
  if (dx->IsSaving())
    value = static_cast<int>(SendDlgItemMessage(dx->GetDialog(), id, CB_GETCURSEL, 0, 0));
  else
    SendDlgItemMessage(dx->GetDialog(), id, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, const std::vector<int>& ids, int& value) {
  if (!dx) return;
  if (dx->IsSaving()) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      // An absent button is skipped but keeps its index, so the later ones still give their own
      // positions.
      if (Present(dx, ids[i]) && IsDlgButtonChecked(dx->GetDialog(), ids[i]) == BST_CHECKED) {
        value = static_cast<int>(i);
        return;
      }
    }
    value = -1;
    return;
  }
  // Every present button is set or cleared, so a value outside the list, such as -1, leaves none
  // checked.
  for (std::size_t i = 0; i < ids.size(); ++i)
    if (Present(dx, ids[i]))
      CheckDlgButton(dx->GetDialog(), ids[i],
                     static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}
