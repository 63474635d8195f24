/*
 * Holds an ordered list of named colours and answers lookups by index, value or name, with fixed
 * answers for an index out of range. The list is filled from the built-in colours, from palette
 * files, or from the colours a layout uses. Print colours, known by a tag in their names, can be
 * split off into a list of their own and merged back behind their base colours; the split runs the
 * merge first, so both work on one complete list.
 */
#include "bitmaps/palettes/ColorPalette.h"

#include <algorithm>
#include <cstring>

#include "bitmaps/palettes/PaletteFiles.h"
#include "core/StringHelpers.h"

namespace {

// Orange, 0x0080FF, reads from the low byte up as red FF, green 80 and blue 00.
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

// Answers the new count, so the colour's own index is one less.
int CColorPalette::Append(const CColor6& color) {
  colors_.push_back(color);
  return GetCount();
}

void CColorPalette::SetName(const char* name) {
  // A null name clears it, and a longer one keeps its first 259 characters.
  name_ = name ? std::string(name).substr(0, 259) : std::string();
}

void CColorPalette::LoadStandardColors() {
  colors_.clear();
  SetName("Standard");
  for (const StandardColor& c : kStandardColors) colors_.emplace_back(c.name, "Standard", c.value);
}

int CColorPalette::IndexOf(const CColor6& color, bool valueOnly) const {
  for (std::size_t i = 0; i < colors_.size(); ++i)
    if (valueOnly ? colors_[i].value.Equals(color.value) : colors_[i].Equals(color))
      return static_cast<int>(i);
  return -1;
}

bool CColorPalette::Reload() {
  const std::string base = PaletteBaseName(name_);
  return LoadPaletteFile(*this, base.c_str(), true, true);
}

bool CColorPalette::LoadByName(const char* name, bool report) {
  return LoadPaletteFile(*this, name, true, report);
}

bool CColorPalette::LoadFromDataFolder(const char* name) {
  return LoadPaletteFile(*this, name, true, true);
}

// A negative index gives black. One past the end gives white, because the -1 from GetCOLORREF
// keeps 0xFFFFFF after the mask.
COLORREF CColorPalette::GetRGB(int i) const {
  if (i < 0) return 0;
  return GetCOLORREF(i) & 0x00FFFFFF;
}

// Both names are stripped and compared without regard to case, and the first match wins.
int CColorPalette::IndexOfName(const char* name) const {
  if (!name) return -1;
  const std::string wanted = StrippedText(name);
  for (std::size_t i = 0; i < colors_.size(); ++i)
    if (EqualsNoCase(StrippedText(colors_[i].name), wanted)) return static_cast<int>(i);
  return -1;
}

// An index equal to the count, or outside the list, appends; MergePrintColors relies on this when
// the base colour is the last one.
void CColorPalette::InsertAt(const CColor6& color, int i) {
  if (i >= 0 && i < GetCount())
    colors_.insert(colors_.begin() + i, color);
  else
    colors_.push_back(color);
}

// True only when the list was brought up to date. A deferred call just sets the pending mark,
// which a later call with onlyIfPending acts on. With A, B, C in the palette and C, D, A in use,
// the result is A, C, D; if nothing is collected the list ends empty.
bool CColorPalette::RefreshFromLayout(bool defer, bool onlyIfPending,
                                      const std::function<void(std::vector<CColor6>&)>& collect) {
  if (onlyIfPending && !pending_) return false;
  if (defer) {
    pending_ = 1;
    return false;
  }
  if (!working_) return false;
  std::vector<CColor6> used;
  if (collect) collect(used);
  auto isUsed = [&used](const CColor6& c) {
    return std::any_of(used.begin(), used.end(), [&c](const CColor6& u) { return u.Equals(c); });
  };
  // Colours no longer used go first, so that the kept ones stay in their
  // order; new colours follow in the order the layout uses them.
  std::erase_if(colors_, [&isUsed](const CColor6& c) { return !isUsed(c); });
  // IndexOf sees the colours added so far, so one the layout uses twice is added once.
  for (const CColor6& c : used)
    if (IndexOf(c) < 0) colors_.push_back(c);
  pending_ = 0;
  return true;
}

namespace {

constexpr const char* kPrintTag = " (Print)";

// The base colour's name of a print colour: the text before the first
// " (Print)".
std::string BaseName(const CColor6& print) {
  // The length is bounded by the array, in case the name fills it without a closing zero.
  std::string name(print.name, strnlen(print.name, sizeof print.name));
  return name.substr(0, name.find(kPrintTag));
}

}  // namespace

bool IsPrintColor(const CColor6& color) {
  return std::string(color.name, strnlen(color.name, sizeof color.name)).find(kPrintTag) !=
         std::string::npos;
}

// With Red, Blue in the palette, "Red (Print)" goes to index 1, and a second print colour of Red
// skips it and goes to index 2, so they keep their order ahead of Blue. A print colour without a
// base goes to the end.
void MergePrintColors(CColorPalette& palette) {
  std::vector<CColor6> held = std::move(palette.printColors);
  // A moved-from vector has no promised content, so it is emptied explicitly.
  palette.printColors.clear();
  for (const CColor6& print : held) {
    const int base = palette.IndexOfName(BaseName(print).c_str());
    if (base < 0) {
      palette.Append(print);
      continue;
    }
    // After the base colour and any print colours already put behind it.
    int at = base + 1;
    while (at < palette.GetCount() &&
           IsPrintColor(palette.GetColors()[static_cast<std::size_t>(at)]))
      ++at;
    palette.InsertAt(print, at);
  }
}

// Merging first brings back print colours held from an earlier split, so that calling this again
// neither loses nor doubles them. They are copied out before the erase removes them from the main
// list.
void SplitPrintColors(CColorPalette& palette) {
  MergePrintColors(palette);
  std::vector<CColor6>& colors = palette.GetColors();
  for (const CColor6& c : colors)
    if (IsPrintColor(c)) palette.printColors.push_back(c);
  std::erase_if(colors, [](const CColor6& c) { return IsPrintColor(c); });
}
