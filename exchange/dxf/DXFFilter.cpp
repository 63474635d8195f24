// The filter state's own parts: the export settings, the number texts and
// the filling of the header template.
#include "exchange/dxf/DXFFilter.h"

#include <cstring>

#include "core/Units.h"
#include "core/logs/Trace.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The placeholders of the header template, in their search order; the
// first four take the extents left, bottom, right and top.
constexpr const char* kPlaceholders[] = {"{extmin-x}", "{extmin-y}", "{extmax-x}", "{extmax-y}",
                                         "{measurement}"};
// Each coordinate placeholder, such as "{extmin-x}", is ten characters long itself, so a value cut
// to this width cannot run past it and the template keeps its length.
constexpr std::size_t kValueWidth = 10;

// Export units per inch: 2 inches become 50.8 in millimetres. A unit that is neither of the two
// counts as inches.
double UnitFactor(int units) {
  if (units == kUnitsMillimetres) return 25.4;
  if (units == kUnitsCentimetres) return 2.54;
  return 1.0;
}

}  // namespace

CDXFFilter::CDXFFilter() = default;
CDXFFilter::~CDXFFilter() = default;

// Without a settings store the fields keep the defaults of their declarations. Values out of range
// are replaced here, so the writer does not have to check them again.
void CDXFFilter::LoadExportSettings() {
  if (!CurrentSettingsStore) return;
  std::int32_t units = 4, mode = 1, header = 0, cleanup = 0;
  CurrentSettingsStore->GetInt(&units, "dxf.fDXFUnitsMM", "4");
  CurrentSettingsStore->GetInt(&mode, "dxf.fPolylines", "1");
  CurrentSettingsStore->GetFloat(&arcResolution, "dxf.nPolylineArcRes", "3");
  CurrentSettingsStore->GetInt(&header, "dxf.fIncludeHeader", "0");
  CurrentSettingsStore->GetInt(&cleanup, "s_bCleanupVectors", "0");
  // A stored 4 means the display units. They are looked up before the range check below, which
  // therefore covers both sources.
  exportUnits = units == 4 ? GetDisplayUnits() : units;
  if (exportUnits < kUnitsInches || exportUnits > kUnitsCentimetres) exportUnits = kUnitsInches;
  polylineMode = mode >= 0 && mode <= 2 ? mode : 1;
  // A resolution that would cut an arc into no chords or millions of them.
  if (!(arcResolution >= 0.01f && arcResolution <= 90.0f)) arcResolution = 3.0f;
  includeHeader = header;
  cleanupVectors = cleanup;
}

std::string CDXFFilter::FormatCoord(double inches) const {
  char text[kNumberTextSize];
  // The conversion comes before the formatting, so the decimals are counted in the export unit.
  FormatFixed(text, inches * UnitFactor(exportUnits), 0, 7, false, true);
  std::string out = text;
  // "-0" is 0.
  if (out == "-0") out = "0";
  return out;
}

void CDXFFilter::PutValue(std::string& text, std::size_t position, std::size_t length,
                          double inches) const {
  const std::string value = FormatCoord(inches).substr(0, kValueWidth);
  TraceMsg("PutValue(%s)", value.c_str());
  // Blanking the whole placeholder first leaves a short value followed by blanks: "25.4" in a
  // ten-character placeholder is followed by six.
  text.replace(position, length, std::string(length, ' '));
  text.replace(position, value.size(), value);
}

void CDXFFilter::PutBoolValue(std::string& text, std::size_t position, std::size_t length,
                              int value) {
  const std::string digits = value ? "1" : "0";
  TraceMsg("PutBoolValue(%s)", digits.c_str());
  text.replace(position, length, std::string(length, ' '));
  text.replace(position, digits.size(), digits);
}

// One pass from left to right. A placeholder that occurs a second time stays as it is, because its
// used flag is set, and the scan stops once the five are filled.
std::string CDXFFilter::FillHeaderPlaceholders(std::string text, float left, float bottom,
                                               float right, float top) const {
  const float extents[4] = {left, bottom, right, top};
  bool used[5] = {};
  int remaining = 5;
  std::size_t position = 0;
  while (remaining > 0 && position < text.size()) {
    bool replaced = false;
    for (int i = 0; i < 5 && !replaced; ++i) {
      if (used[i]) continue;
      const std::size_t length = std::strlen(kPlaceholders[i]);
      if (text.compare(position, length, kPlaceholders[i]) != 0) continue;
      if (i < 4)
        PutValue(text, position, length, extents[i]);
      else
        PutBoolValue(text, position, length, exportUnits != kUnitsInches ? 1 : 0);
      used[i] = true;
      --remaining;
      // Jumping over the filled stretch keeps the value just written out of the search.
      position += length;
      replaced = true;
    }
    if (!replaced) ++position;
  }
  return text;
}

// A layer without a name gets its number: with three names, counter 5 gives "5".
std::string CDXFFilter::Layer(const std::vector<std::string>& names, int counter) const {
  if (counter >= 0 && counter < static_cast<int>(names.size())) return names[counter];
  return std::to_string(counter);
}
