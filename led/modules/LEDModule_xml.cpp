// The module document form of a module record; see CLEDModule::ReadXML and
// CLEDModule::WriteXML.
#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "services/NumberText.h"
#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "graphics/records/FixedText.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/TextEncoding.h"

namespace {

constexpr float kMillimetresPerInch = 25.4f;
constexpr float kInchesPerFoot = 12.0f;

// The attribute's text cut to a buffer of `size` bytes, never inside a
// UTF-8 character.
std::string AttributeText(const char* text, std::size_t size) { return Utf8Prefix(text, size - 1); }

// A length as CXmlNodeWrapper::GetNodeInches reads it: a comma is the
// decimal point, a text with "mm" is millimetres; missing or empty is 0.
// Only a text with a comma is copied.
float Number(const char* text) {
  if (!*text) return 0.0f;
  double plain;
  if (PlainDecimalToDouble(text, plain)) return static_cast<float>(plain);
  bool millimetres = false;
  for (const char* at = text; *at; ++at) {
    if (*at == ',') {
      std::string copy(text);
      std::replace(copy.begin(), copy.end(), ',', '.');
      return Number(copy.c_str());
    }
    millimetres |= at[0] == 'm' && at[1] == 'm';
  }
  auto value = static_cast<float>(NumberTextToDouble(text));
  if (millimetres) value = static_cast<float>(static_cast<double>(value) / 25.4);
  return value;
}

std::string Trimmed(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

// Truncated toward zero; a value no 32-bit count holds gives 0.
LONG TruncatedCount(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<LONG>(v);
}


// "RGB:" and three numbers of plain digits separated by "-", nothing else:
// the form the module files use, read without the pattern scan.
bool PlainColor(const std::string& text, int (&parts)[3]) {
  if (text.compare(0, 4, "RGB:") != 0) return false;
  const char* at = text.data() + 4;
  const char* const last = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (at == last || *at++ != '-')) return false;
    const char* digits = at;
    while (at != last && *at >= '0' && *at <= '9' && at - digits < 9) ++at;
    if (at == digits || std::from_chars(digits, at, parts[i]).ptr != at) return false;
  }
  return at == last;
}

}  // namespace

DWORD CLEDModule::ParseColor(const std::string& text) {
  int red = 0, green = 0, blue = 0;
  if (int parts[3]; PlainColor(text, parts))
    return static_cast<DWORD>(parts[0] & 0xFF) | (static_cast<DWORD>(parts[1] & 0xFF) << 8) |
           (static_cast<DWORD>(parts[2] & 0xFF) << 16);
  char tail = 0;
  // The three numbers and nothing after them.
  if (std::sscanf(text.c_str(), "RGB:%d-%d-%d%c", &red, &green, &blue, &tail) == 3)
    return static_cast<DWORD>(red & 0xFF) | (static_cast<DWORD>(green & 0xFF) << 8) |
           (static_cast<DWORD>(blue & 0xFF) << 16);
  if (text == "YELLOW") return LEDMODULE_YELLOW;
  return LEDMODULE_DEFAULT_COLOR;
}

std::string CLEDModule::FormatColor(DWORD color) {
  char text[40];
  std::snprintf(text, sizeof text, "RGB:%d-%d-%d", static_cast<int>(color & 0xFF),
                static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
  return text;
}

float CLEDModule::DeriveGap() {
  if (Modules_Per_Foot != 0)
    Gap = Length + (kInchesPerFoot - Modules_Per_Foot * Length) / Modules_Per_Foot;
  return Gap;
}

void CLEDModule::ConvertFromMM() {
  if (!IsMetric()) return;
  for (float* v :
       {&Length, &Width, &Depth, &Min_Center_To_Center, &Max_Center_To_Center, &Gap, &Edge_Gap,
        &End_Gap, &Pair_Gap, &Middle_Gap, &Row_Step, &Row_Tolerance, &First_Row_Tolerance})
    *v /= kMillimetresPerInch;
}

void CLEDModule::ReadXML(const CXmlNodeWrapper& node, bool readMult) {
  // The attributes in the order the writer writes them, read in one walk.
  enum {
    kMM,
    kBrand,
    kModuleName,
    kPartNumber,
    kSeries,
    kLength,
    kWidth,
    kDepth,
    kLEDs,
    kWatts,
    kColor,
    kModulesPerFoot,
    kSpreadAngle,
    kOutputLumens,
    kMaxCentre,
    kGap,
    kSort,
    kCodes,
    kMinCentre,
    kEdgeGap,
    kEndGap,
    kMult,
    kRowStep,
    kRowTolerance,
    kFirstRowTolerance,
    kCount
  };
  static constexpr std::array<const char*, kCount> kNames = {"MM",
                                                             "Brand",
                                                             "Module_Name",
                                                             "Part_Number",
                                                             "Series",
                                                             "Length",
                                                             "Width",
                                                             "Depth",
                                                             "LEDs",
                                                             "Watts",
                                                             "Color",
                                                             "Modules_Per_Foot",
                                                             "Spread_Angle",
                                                             "Output_Lumens",
                                                             "Max_Center_To_Center",
                                                             "Gap",
                                                             "Sort",
                                                             "Codes",
                                                             "Min_Center_To_Center",
                                                             "Edge_Gap",
                                                             "End_Gap",
                                                             "Mult",
                                                             "Row_Step",
                                                             "Row_Tolerance",
                                                             "First_Row_Tolerance"};
  const std::array<const char*, kCount> text = node.GetAttributeTexts(kNames);
  static const CLEDModule fresh;
  Assign(fresh);
  CopyStr51(Brand, AttributeText(text[kBrand], sizeof Brand).c_str());
  CopyStr51(Module_Name, AttributeText(text[kModuleName], sizeof Module_Name).c_str());
  CopyStr51(Part_Number, AttributeText(text[kPartNumber], sizeof Part_Number).c_str());
  CopyStr51(Series, AttributeText(text[kSeries], sizeof Series).c_str());
  Length = Number(text[kLength]);
  Width = Number(text[kWidth]);
  Depth = Number(text[kDepth]);
  Watts = Number(text[kWatts]);
  Color = ParseColor(text[kColor]);
  Modules_Per_Foot = Number(text[kModulesPerFoot]);
  Edge_Gap = Number(text[kEdgeGap]);
  Gap = Number(text[kGap]);
  End_Gap = Number(text[kEndGap]);
  Row_Step = Number(text[kRowStep]);
  Row_Tolerance = Number(text[kRowTolerance]);
  First_Row_Tolerance = Number(text[kFirstRowTolerance]);
  Spread_Angle = Number(text[kSpreadAngle]);
  Output_Lumens = Number(text[kOutputLumens]);
  Max_Center_To_Center = Number(text[kMaxCentre]);
  Min_Center_To_Center = Number(text[kMinCentre]);
  LEDs = TruncatedCount(Number(text[kLEDs]));
  SortFromText(text[kSort], Sort);
  CopyStr30(Codes, AttributeText(text[kCodes], sizeof Codes).c_str());
  if (readMult)
    Mult = *text[kMult] ? static_cast<int>(std::clamp<std::int64_t>(
                              NumberTextToInt64(text[kMult]), INT32_MIN, INT32_MAX))
                        : 1;
  DeriveGap();
  CopyStr3(MM, Utf8Prefix(Trimmed(text[kMM]), sizeof MM - 1).c_str());
  ConvertFromMM();
}

void CLEDModule::SortFromText(const char* text, char (&sort)[5]) {
  CopyStr5(sort, AttributeText(text, sizeof sort).c_str());
}

void CLEDModule::WriteXML(CXmlStream& xml) const {
  xml.Put(XmlStartTag("module"));
  WriteXMLAttributes(xml);
  xml.Put(XmlEndTag());
}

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
  if (Row_Step != 0 || Row_Tolerance != 0 || First_Row_Tolerance != 0)
    xml.Attribute("Row_Step", length(Row_Step))
        .Attribute("Row_Tolerance", length(Row_Tolerance))
        .Attribute("First_Row_Tolerance", length(First_Row_Tolerance));
}
