// The module document form of a module record; see CLEDModule::ReadXML and
// CLEDModule::WriteXML.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "document/NumberText.h"
#include "document/XmlNodeWrapper.h"
#include "document/XmlStream.h"
#include "graphics/records/FixedText.h"
#include "led/LEDModule.h"
#include "led/ModuleTexts.h"
#include "platform/files/TextEncoding.h"

namespace {

// A float, as ConvertFromMM divides by it in place and WriteXMLAttributes multiplies by the same
// value widened to double, so both directions use one factor.
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kInchesPerFoot = 12.0f;

// The attribute's text cut to a buffer of `size` bytes, never inside a
// UTF-8 character.
// Attributes are read by name, not through a query: a database load reads
// some twenty of them for each of thousands of modules.
std::string AttributeText(const CXmlNodeWrapper& node, const char* name, std::size_t size) {
  // One byte of the buffer is kept for the terminating zero: a buffer of 5 bytes takes at most 4
  // bytes of text.
  return Utf8Prefix(node.GetAttribute(name), size - 1);
}

// A length as CXmlNodeWrapper::GetNodeInches reads it: a comma is the
// decimal point, a text with "mm" is millimetres; missing or empty is 0.
float Number(const CXmlNodeWrapper& node, const char* name) {
  std::string text = node.GetAttribute(name);
  if (text.empty()) return 0.0f;
  // Each comma becomes a point before the conversion, so "12,5" is read as 12.5 and "1,250" as
  // 1.25; a comma never groups thousands here.
  std::replace(text.begin(), text.end(), ',', '.');
  auto value = static_cast<float>(NumberTextToDouble(text.c_str()));
  // The unit is looked for anywhere in the text and in lower case only. "50,8mm" becomes 50.8 and
  // then 2 inches.
  if (text.find("mm") != std::string::npos)
    value = static_cast<float>(static_cast<double>(value) / 25.4);
  return value;
}

// The casts to unsigned char are needed because std::isspace is undefined for negative values,
// which bytes of UTF-8 text can be where char is signed. A text of nothing but spaces gives an
// empty string.
std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Truncated toward zero; a value no 32-bit count holds gives 0.
LONG TruncatedCount(float v) {
  // Written as a negated range test so that NaN, which fails every comparison, also ends up as 0.
  // Converting such a value to LONG directly would be undefined behaviour.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<LONG>(v);
}

}  // namespace

// Colours are packed with red in the lowest byte: "RGB:255-128-0" gives 0x0080FF. Each number
// keeps just its low eight bits, so 300 becomes 44. A fourth conversion catches text after the
// third number; sscanf then answers 4 instead of 3 and the text falls through to the default
// colour.
DWORD CLEDModule::ParseColor(const std::string& text) {
  int red = 0, green = 0, blue = 0;
  char tail = 0;
  // The three numbers and nothing after them.
  if (std::sscanf(text.c_str(), "RGB:%d-%d-%d%c", &red, &green, &blue, &tail) == 3)
    return static_cast<DWORD>(red & 0xFF) | (static_cast<DWORD>(green & 0xFF) << 8) |
           (static_cast<DWORD>(blue & 0xFF) << 16);
  if (text == "YELLOW") return LEDMODULE_YELLOW;
  return LEDMODULE_DEFAULT_COLOR;
}

// Gives the form that ParseColor reads back, so the low 24 bits survive a write and a read; bits
// 24 to 31 are dropped. The longest result, "RGB:255-255-255", fits the buffer easily.
std::string CLEDModule::FormatColor(DWORD color) {
  char text[40];
  std::snprintf(text, sizeof text, "RGB:%d-%d-%d", static_cast<int>(color & 0xFF),
                static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
  return text;
}

// Length cancels out of the formula apart from rounding, leaving 12 / Modules_Per_Foot: with 2
// modules per foot and a Length of 1.5 it is 1.5 + (12 - 3) / 2 = 6. The test avoids a division by
// zero and keeps the Gap already there when no count per foot is known.
float CLEDModule::DeriveGap() {
  if (Modules_Per_Foot != 0)
    Gap = Length + (kInchesPerFoot - Modules_Per_Foot * Length) / Modules_Per_Foot;
  return Gap;
}

// Not to be called twice on the same values: the MM mark stays set, so a second call would divide
// again. The mark has to stay, since WriteXMLAttributes uses it to turn the inches back into
// millimetres.
void CLEDModule::ConvertFromMM() {
  if (!IsMetric()) return;
  for (float* v : {&Length, &Width, &Depth, &Min_Center_To_Center, &Max_Center_To_Center, &Gap,
                   &Edge_Gap, &End_Gap, &Pair_Gap, &Middle_Gap})
    *v /= kMillimetresPerInch;
}

// Starts from a default module, so values of an earlier record do not linger in fields that have
// no attribute here. Texts are cut to their buffers by AttributeText before they are copied, and
// missing numbers become 0 through Number.
void CLEDModule::ReadXML(const CXmlNodeWrapper& node, bool readMult) {
  Assign(CLEDModule());
  CopyStr51(Brand, AttributeText(node, "Brand", sizeof Brand).c_str());
  CopyStr51(Module_Name, AttributeText(node, "Module_Name", sizeof Module_Name).c_str());
  CopyStr51(Part_Number, AttributeText(node, "Part_Number", sizeof Part_Number).c_str());
  CopyStr51(Series, AttributeText(node, "Series", sizeof Series).c_str());
  Length = Number(node, "Length");
  Width = Number(node, "Width");
  Depth = Number(node, "Depth");
  Watts = Number(node, "Watts");
  std::string color = node.GetAttribute("Color");
  Color = ParseColor(color);
  Modules_Per_Foot = Number(node, "Modules_Per_Foot");
  Edge_Gap = Number(node, "Edge_Gap");
  Gap = Number(node, "Gap");
  End_Gap = Number(node, "End_Gap");
  Spread_Angle = Number(node, "Spread_Angle");
  Output_Lumens = Number(node, "Output_Lumens");
  Max_Center_To_Center = Number(node, "Max_Center_To_Center");
  Min_Center_To_Center = Number(node, "Min_Center_To_Center");
  // The count goes through Number as well, so "12.7" is stored as 12 and a missing attribute as 0.
  LEDs = TruncatedCount(Number(node, "LEDs"));
  CopyStr5(Sort, AttributeText(node, "Sort", sizeof Sort).c_str());
  CopyStr30(Codes, AttributeText(node, "Codes", sizeof Codes).c_str());
  // Without readMult the attribute is ignored and Mult stays as the reset at the top left it.
  if (readMult) Mult = node.GetNodeInt("@Mult", 1);
  DeriveGap();
  CopyStr3(MM, Utf8Prefix(Trimmed(node.GetAttribute("MM")), sizeof MM - 1).c_str());
  ConvertFromMM();
}

void CLEDModule::WriteXML(CXmlStream& xml) const {
  xml.Put(XmlStartTag("module"));
  WriteXMLAttributes(xml);
  xml.Put(XmlEndTag());
}

// Needs a start tag already put into the stream, as WriteXML does, because it adds attributes
// alone. Just the lengths are scaled: a Length of 2 is written as about 50.8 for a metric module
// and as 2 otherwise, while watts, angle, lumens and modules per foot go out unchanged.
void CLEDModule::WriteXMLAttributes(CXmlStream& xml) const {
  // Lengths in the unit the "MM" mark gives them.
  const double unit = IsMetric() ? static_cast<double>(kMillimetresPerInch) : 1.0;
  auto length = [unit](float v) { return static_cast<double>(v) * unit; };
  xml.Attribute("MM", MM)
      .Attribute("Brand", Brand)
      .Attribute("Module_Name", Module_Name)
      .Attribute("Part_Number", Part_Number)
      .Attribute("Series", Series)
      .Attribute("Length", length(Length))
      .Attribute("Width", length(Width))
      .Attribute("Depth", length(Depth))
      .Attribute("LEDs", static_cast<long>(LEDs))
      .Attribute("Watts", Watts)
      .Attribute("Color", FormatColor(Color))
      .Attribute("Modules_Per_Foot", Modules_Per_Foot)
      .Attribute("Spread_Angle", Spread_Angle)
      .Attribute("Output_Lumens", Output_Lumens)
      .Attribute("Max_Center_To_Center", length(Max_Center_To_Center))
      .Attribute("Gap", length(Gap))
      .Attribute("Sort", Sort)
      .Attribute("Codes", Codes)
      .Attribute("Min_Center_To_Center", length(Min_Center_To_Center))
      .Attribute("Edge_Gap", length(Edge_Gap))
      .Attribute("End_Gap", length(End_Gap))
      .Attribute("Mult", static_cast<long>(Mult));
}
