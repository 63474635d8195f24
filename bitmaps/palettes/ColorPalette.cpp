#include "bitmaps/palettes/ColorPalette.h"

namespace {

struct StandardColor {
  const char* name;
  COLORREF value;  // red in the low byte
};

// Black, white and greys, then the primaries and secondaries at full and
// half strength, then the sign trade's common lit colours.
constexpr StandardColor kStandardColors[] = {
    {"Black", 0x000000},      {"White", 0xFFFFFF},      {"Gray 80%", 0x333333},
    {"Gray 50%", 0x808080},   {"Gray 25%", 0xC0C0C0},   {"Red", 0x0000FF},
    {"Green", 0x00FF00},      {"Blue", 0xFF0000},       {"Yellow", 0x00FFFF},
    {"Cyan", 0xFFFF00},       {"Magenta", 0xFF00FF},    {"Dark Red", 0x000080},
    {"Dark Green", 0x008000}, {"Dark Blue", 0x800000},  {"Olive", 0x008080},
    {"Teal", 0x808000},       {"Purple", 0x800080},     {"Orange", 0x0080FF},
    {"Amber", 0x00BFFF},      {"Warm White", 0xC6E4FF}, {"Cool White", 0xFFF4E8},
    {"Pink", 0xCBC0FF},       {"Brown", 0x2A2AA5},      {"Sky Blue", 0xEBCE87},
    {"Lime", 0x32CD9A},       {"Violet", 0xEE82EE},
};

}  // namespace

CColor6 CColorPalette::GetColor(int i) const {
  if (i < 0 || i >= GetCount()) {
    CColor6 black;
    black.SetRGB(0);
    return black;
  }
  return colors_[static_cast<std::size_t>(i)];
}

COLORREF CColorPalette::GetCOLORREF(int i) const {
  if (i < 0 || i >= GetCount()) return static_cast<COLORREF>(-1);
  return colors_[static_cast<std::size_t>(i)].ToCOLORREF();
}

std::string CColorPalette::GetColorName(int i) const {
  if (i < 0 || i >= GetCount()) return std::string();
  return colors_[static_cast<std::size_t>(i)].name;
}

int CColorPalette::Append(const CColor6& color) {
  colors_.push_back(color);
  return GetCount();
}

void CColorPalette::SetName(const char* name) {
  name_ = name ? std::string(name).substr(0, 259) : std::string();
}

void CColorPalette::LoadStandardColors() {
  colors_.clear();
  SetName("Standard");
  for (const StandardColor& c : kStandardColors) colors_.emplace_back(c.name, "Standard", c.value);
}

int CColorPalette::IndexOf(const CColor6& color) const {
  for (std::size_t i = 0; i < colors_.size(); ++i)
    if (colors_[i].Equals(color)) return static_cast<int>(i);
  return -1;
}
