#include "core/dialogs/MeasurementFields.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "core/Units.h"
#include "platform/dialogs/Dialog.h"
#include "platform/windows/Window.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577950560105;
constexpr int kTextLimit = 199;

bool Present(CDataExchange* dx, int id) { return dx && GetDlgItem(dx->GetDialog(), id); }

std::string ReadItem(CDataExchange* dx, int id) {
  char text[kTextLimit + 1] = {};
  GetDlgItemText(dx->GetDialog(), id, text, sizeof text);
  std::string out = text;
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  std::size_t first = 0;
  while (first < out.size() && std::isspace(static_cast<unsigned char>(out[first]))) ++first;
  return out.substr(first);
}

// The unit names end in a dot ("mm.", "in."): a typed text that keeps it
// is read with the unit.
std::string WithoutUnitDot(std::string text) {
  if (text.size() >= 3 && text.back() == '.') {
    std::string unit = text.substr(text.size() - 3, 2);
    for (char& c : unit) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (unit == "mm" || unit == "cm" || unit == "in") text.pop_back();
  }
  return text;
}

std::string Shown(double value, int decimals, int flags = 0) {
  char text[kNumberTextSize] = {};
  return FormatUnits(text, value, decimals, flags, 0, false);
}

// Shows the text, or on saving reads the control: true with the text when
// it changed and reads as a length; a text that does not read is a failed
// field.
bool Exchange(CDataExchange* dx, int id, const std::string& shown, std::string& typed) {
  if (!Present(dx, id)) return false;
  if (!dx->IsSaving()) {
    SetDlgItemText(dx->GetDialog(), id, shown.c_str());
    return false;
  }
  typed = ReadItem(dx, id);
  if (typed == shown) return false;
  typed = WithoutUnitDot(typed);
  if (!IsLengthText(typed)) {
    dx->Fail(id);
    return false;
  }
  return true;
}

}  // namespace

bool IsLengthText(const std::string& text) {
  std::string body = text;
  while (!body.empty() && body.back() == ' ') body.pop_back();
  if (body.size() >= 2) {
    std::string tail = body.substr(body.size() - 2);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == "mm" || tail == "cm" || tail == "in") body.resize(body.size() - 2);
  }
  bool digit = false;
  for (char c : body) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (!std::strchr(" .,/-+'\"", c)) {
      return false;
    }
  }
  return digit;
}

void DDX_Measurement(CDataExchange* dx, int id, float& inches) {
  const std::string shown =
      Shown(InchesToDisplayUnits(inches), GetDefaultPrecision()) + GetDisplayUnitName();
  std::string typed;
  if (Exchange(dx, id, shown, typed))
    inches = static_cast<float>(ParseDisplayLength(typed.c_str()));
}

void DDX_MeasurementMM(CDataExchange* dx, int id, float& inches) {
  // Always three decimals: "12.700 mm".
  const std::string shown = Shown(inches * 25.4, 3, kUnitsKeepZeros) + " mm";
  std::string typed;
  if (!Exchange(dx, id, shown, typed)) return;
  char unit = ' ';
  const double read = ParseLength(typed.c_str(), &unit, false);
  // A number with a unit is already in inches; a bare one is millimetres.
  inches = static_cast<float>(unit == ' ' ? read / 25.4 : read);
}

void DDX_Float(CDataExchange* dx, int id, float& value, int options) {
  const std::string shown = Shown(value, GetDefaultPrecision());
  std::string typed;
  if (!Exchange(dx, id, shown, typed)) return;
  const double read = ParseLength(typed.c_str(), nullptr, false);
  if (((options & kDdxRefuseNegative) && read < 0) || ((options & kDdxRefuseZero) && read == 0)) {
    dx->Fail(id);
    return;
  }
  value = static_cast<float>(read);
}
