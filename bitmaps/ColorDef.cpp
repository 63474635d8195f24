/*
 * Converts colour values between RGB, Process or Spot and HSV, and down to screen colours. RGB is
 * the hub: ProcessToRGB and HSVToRGB lead to it, RGBToProcess and RGBToHSV lead away from it, and
 * ColorComponentsToCOLORREF picks the route by model code. The four conversion methods read the
 * components without looking at the model, so the caller must choose the one that fits. Computed
 * components are truncated, so a round trip can come back a step lower.
 */
#include "bitmaps/ColorDef.h"

#include <cmath>
#include <cstdint>

#include "bitmaps/DefaultColorModel.h"

namespace {

// The truncated integer of x, kept to its low 16 bits as the stored
// components are. Values no integer can hold store 0.
WORD LowWordOfTruncated(double x) {
  // Casting NaN, an infinity or a number beyond 64 bits to an integer is undefined, so these are
  // caught first; 9.0e18 lies just below the limit of about 9.22e18.
  if (!std::isfinite(x) || std::fabs(x) >= 9.0e18) return 0;
  // Out-of-range values wrap instead of being clamped: -1.5 truncates to -1 and stores 65535, and
  // 65536 stores 0.
  return static_cast<WORD>(static_cast<std::int64_t>(std::trunc(x)));
}

BYTE ChannelByte(double fraction) {
  return static_cast<BYTE>(LowWordOfTruncated(255.0 * fraction));
}

// The RGB channel left by an ink coverage x (single precision).
BYTE InkChannel(float x) { return static_cast<BYTE>(LowWordOfTruncated((1.0f - x) * 255.0f)); }

bool IsPercentModel(BYTE model) { return model == CM_PROCESS || model == CM_SPOT; }

}  // namespace

// The top byte is ignored, so NO_COLORREF comes out as white (255, 255, 255). A caller for whom it
// means no colour must test for it first.
COLORDEF RGBFromCOLORREF(COLORREF colorref) {
  COLORDEF value{};
  value.comp[0] = colorref & 0xFF;
  value.comp[1] = (colorref >> 8) & 0xFF;
  value.comp[2] = (colorref >> 16) & 0xFF;
  value.model = CM_RGB;
  return value;
}

COLORDEF COLORDEF::ProcessToRGB() const {
  // Two divisions take hundredths of a percent to a fraction: 10000 becomes 100, then 1.
  float c = comp[0] / 100.0f / 100.0f;
  float m = comp[1] / 100.0f / 100.0f;
  float y = comp[2] / 100.0f / 100.0f;
  float k = comp[3] / 100.0f / 100.0f;
  COLORDEF result{};
  const float inks[3] = {c, m, y};
  for (int i = 0; i < 3; ++i) {
    // Black covers its share first and the ink covers its part of what is left: k 0.5 with ink 0.5
    // gives 0.75, which leaves a channel of 63 (63.75 truncated).
    float x = k + (1.0f - k) * inks[i];
    // Without the cap a coverage above 1 would make the channel negative, and its low byte would
    // wrap to a bright value.
    if (x > 1.0f) x = 1.0f;
    result.comp[i] = InkChannel(x);
  }
  result.model = CM_RGB;
  return result;
}

COLORDEF COLORDEF::RGBToProcess() const {
  float cc = 1.0f - comp[0] / 255.0f;
  float mm = 1.0f - comp[1] / 255.0f;
  float yy = 1.0f - comp[2] / 255.0f;
  // The black share is the part common to all three inks. Pure red has cc 0, mm 1 and yy 1, so k
  // is 0 and the stored result is 0, 10000, 10000, 0.
  float k = std::fmin(cc, std::fmin(mm, yy));
  float c, m, y;
  // With pure black 1 - k is 0 and the divisions below would be 0 / 0, so black is given as 100
  // percent of all four inks.
  if (k == 1.0f) {
    c = m = y = 1.0f;
  } else {
    c = (cc - k) / (1.0f - k);
    m = (mm - k) / (1.0f - k);
    y = (yy - k) / (1.0f - k);
  }
  COLORDEF result{};
  const float fractions[4] = {c, m, y, k};
  for (int i = 0; i < 4; ++i) {
    float percentage = fractions[i] * 100.0f;
    result.comp[i] = LowWordOfTruncated(percentage * 100.0f);
  }
  result.model = CM_PROCESS;
  return result;
}

COLORDEF COLORDEF::RGBToHSV(std::optional<float> hueToKeep) const {
  float r = comp[0] / 255.0f;
  float g = comp[1] / 255.0f;
  float b = comp[2] / 255.0f;
  float max = std::fmax(r, std::fmax(g, b));
  float min = std::fmin(r, std::fmin(g, b));
  COLORDEF result{};
  // Black is handled before the saturation is computed, because that divides by max.
  if (max == 0.0f) {
    SetColorValueHSV(result, hueToKeep.value_or(0.0f), 0.0f, 0.0f);
    return result;
  }
  float s = (max - min) / max;
  // Greys have no hue to compute, and d would be 0 below. Without a hue to keep, white gets 0
  // degrees and the other greys get 1.
  if (s == 0.0f) {
    if (r == 1.0f && g == 1.0f && b == 1.0f)
      SetColorValueHSV(result, hueToKeep.value_or(0.0f), 0.0f, 100.0f);
    else
      SetColorValueHSV(result, hueToKeep.value_or(1.0f), 0.0f, g * 100.0f);
    return result;
  }
  // A zero numerator becomes 0.0001, so that a chromatic colour never gets
  // a hue of exactly 0 here.
  auto numerator = [](float n) { return n == 0.0f ? 0.0001f : n; };
  float d = max - min;
  float h;
  // The largest channel picks the third of the colour circle, and red wins ties. Magenta (255, 0,
  // 255) takes the red branch with (0 - 1) / 1 = -1, so -60 degrees, which the loop turns into
  // 300, stored as 30000.
  if (r == max)
    h = numerator(g - b) / d;
  else if (g == max)
    h = numerator(b - r) / d + 2.0f;
  else
    h = numerator(r - g) / d + 4.0f;
  h = h * 60.0f;
  while (h < 0.0f) h += 360.0f;
  while (h >= 360.0f) h -= 360.0f;
  SetColorValueHSV(result, h, s * 100.0f, max * 100.0f);
  return result;
}

COLORDEF COLORDEF::HSVToRGB() const {
  double h = comp[0] / 100.0;
  double s = comp[1] / 10000.0;
  double v = comp[2] / 10000.0;
  if (s > 1.0) s = 1.0;
  if (v > 1.0) v = 1.0;
  // A hue of 0 is taken as one degree.
  if (h <= 0.0) h = 1.0;
  // Together with the lower bound this keeps the sector number within 0 to 5.
  if (h >= 360.0) h = 359.0;
  double red, green, blue;
  if (s == 0.0) {
    red = green = blue = v;
  } else {
    // The circle has six sectors of 60 degrees; i is the sector and f the position inside it. Hue
    // 90 at full saturation and value gives 1.5, so sector 1 with f 0.5 and q 0.5: red 127, green
    // 255, blue 0.
    h /= 60.0;
    double i = std::floor(h);
    double f = h - i;
    if (v == 0.0) v = 0.0001;
    double p = v * (1.0 - s);
    double q = v * (1.0 - s * f);
    double t = v * (1.0 - s * (1.0 - f));
    switch (static_cast<int>(i)) {
      case 0:
        red = v, green = t, blue = p;
        break;
      case 1:
        red = q, green = v, blue = p;
        break;
      case 2:
        red = p, green = v, blue = t;
        break;
      case 3:
        red = p, green = q, blue = v;
        break;
      case 4:
        red = t, green = p, blue = v;
        break;
      case 5:
        red = v, green = p, blue = q;
        break;
      default:
        red = green = blue = 0.0;
        break;
    }
  }
  COLORDEF result{};
  result.comp[0] = ChannelByte(red);
  result.comp[1] = ChannelByte(green);
  result.comp[2] = ChannelByte(blue);
  result.model = CM_RGB;
  return result;
}

// The fourth component counts even for RGB and HSV, which do not use it, so two values that show
// the same colour can still compare unequal.
bool COLORDEF::Equals(const COLORDEF& other) const {
  return comp[0] == other.comp[0] && comp[1] == other.comp[1] && comp[2] == other.comp[2] &&
         comp[3] == other.comp[3] && model == other.model;
}

const char* ColorModelName(BYTE model) {
  switch (model) {
    case CM_RGB:
      return "RGB";
    case CM_PROCESS:
      return "Process";
    case CM_HSV:
      return "HSV";
    case CM_SPOT:
      return "Spot";
    default:
      return "";
  }
}

float GetColorComponent(const COLORDEF& value, int i) {
  if (i < 0 || i > 3) return 0.0f;
  switch (value.model) {
    case CM_RGB:
      return value.comp[i];
    case CM_PROCESS:
    case CM_SPOT:
      return value.comp[i] / 100.0f;
    case CM_HSV:
      return i < 3 ? value.comp[i] / 100.0f : 0.0f;
    default:
      return 0.0f;
  }
}

void SetColorComponent(COLORDEF& value, int i, float x, bool useDefaultModel) {
  // The model is assigned before the index is checked, so a call with a bad index can still give
  // the value a model.
  if (useDefaultModel && value.model == CM_NONE)
    value.model = static_cast<BYTE>(DefaultColorModel() & 0xFF);
  if (i < 0 || i > 3) return;
  switch (value.model) {
    case CM_RGB:
      value.comp[i] = LowWordOfTruncated(x);
      break;
    case CM_PROCESS:
    case CM_SPOT:
      value.comp[i] = LowWordOfTruncated(x * 100.0f);
      break;
    case CM_HSV:
      if (i < 3) value.comp[i] = LowWordOfTruncated(x * 100.0f);
      break;
    default:
      break;
  }
}

// The fourth component is not touched; RGBToHSV gets 0 there because it starts from a zeroed
// value.
void SetColorValueHSV(COLORDEF& value, float h, float s, float v) {
  value.model = CM_HSV;
  value.comp[0] = LowWordOfTruncated(h * 100.0f);
  value.comp[1] = LowWordOfTruncated(s * 100.0f);
  value.comp[2] = LowWordOfTruncated(v * 100.0f);
}

COLORREF ColorComponentsToCOLORREF(const COLORDEF& value) {
  COLORDEF rgb;
  if (value.model == CM_RGB)
    rgb = value;
  else if (IsPercentModel(value.model))
    rgb = value.ProcessToRGB();
  else if (value.model == CM_HSV)
    rgb = value.HSVToRGB();
  else
    return NO_COLORREF;
  // Red goes into the lowest byte: 255, 128, 0 gives 0x000080FF. The top byte stays 0, so a real
  // colour never equals NO_COLORREF.
  return (rgb.comp[0] & 0xFFu) | ((rgb.comp[1] & 0xFFu) << 8) | ((rgb.comp[2] & 0xFFu) << 16);
}

bool IsProcessOrSpotModel(const COLORDEF& value) { return IsPercentModel(value.model); }
