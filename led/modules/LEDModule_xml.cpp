// The module document form of a module record; see CLEDModule::ReadXML and
// CLEDModule::WriteXML.
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "document/xml/XmlNodeWrapper.h"
#include "document/xml/XmlStream.h"
#include "graphics/records/FixedText.h"
#include "led/modules/LEDModule.h"
#include "led/modules/ModuleTexts.h"
#include "platform/files/TextEncoding.h"
#include "services/NumberText.h"

namespace {

// ConvertFromMM divides by this float and WriteXMLAttributes multiplies by the same one, so the
// factor cancels between reading and writing.
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kInchesPerFoot = 12.0f;

// The attribute's text copied into the buffer, cut to its size less one
// byte, never inside a UTF-8 character (as Utf8Prefix cuts), the rest of
// the buffer zeros.
template <std::size_t N>
void CopyAttributeText(char (&buffer)[N], const char* text) {
  std::size_t length = strnlen(text, N);
  if (length == N) {
    // Steps back while the first byte left out is a continuation byte. For a buffer of 5 and
    // "abcéx", six bytes long, the cut starts at 4, inside the é, and moves to 3, so "abc" is
    // kept.
    length = N - 1;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(buffer, text, length);
  // Zeroing the whole tail ends the text and leaves nothing of a longer earlier one behind it.
  std::memset(buffer + length, 0, N - length);
}

// A length as CXmlNodeWrapper::GetNodeInches reads it: a comma is the
// decimal point, a text with "mm" is millimetres; missing or empty is 0.
// Only a text with a comma is copied.
float Number(const char* text) {
  if (!*text) return 0.0f;
  double plain;
  // The quick path for plain numbers; units, commas and other forms fall through to the scan
  // below.
  if (PlainDecimalToDouble(text, plain)) return static_cast<float>(plain);
  bool millimetres = false;
  for (const char* at = text; *at; ++at) {
    if (*at == ',') {
      std::string copy(text);
      std::replace(copy.begin(), copy.end(), ',', '.');
      // The copy has no comma left, so this recursion goes one level deep. "1,5 mm" becomes "1.5
      // mm" and then about 0.059 inches.
      return Number(copy.c_str());
    }
    // Looking one byte ahead stays inside the text, since at[0] is not the terminator here.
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
  // Written as a negated range so that NaN, which fails every comparison, also ends here; casting
  // such a value to an integer would be undefined.
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 0;
  return static_cast<LONG>(v);
}

// "RGB:" and three numbers of plain digits separated by "-", nothing else:
// the form the module files use, read without the pattern scan.
bool PlainColor(const std::string& text, int (&parts)[3]) {
  // A text shorter than the prefix compares unequal, so the pointer four bytes in is formed only
  // when those bytes exist. On false, parts may be partly filled.
  if (text.compare(0, 4, "RGB:") != 0) return false;
  const char* at = text.data() + 4;
  const char* const last = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    if (i > 0 && (at == last || *at++ != '-')) return false;
    // At most nine digits are taken, and 999999999 fits an int. A tenth digit is left standing,
    // fails the separator or end test, and sends the text to the pattern scan in ParseColor.
    const char* digits = at;
    while (at != last && *at >= '0' && *at <= '9' && at - digits < 9) ++at;
    if (at == digits || std::from_chars(digits, at, parts[i]).ptr != at) return false;
  }
  return at == last;
}

// The attributes of a module element in the order the writer writes them.
enum {
  // These values index both kNames and XMLAttributes::text, so a new attribute needs its place
  // here and the same place in kNames.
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
constexpr std::array<const char*, kCount> kNames = {"MM",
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
// The array of texts is sized by the class's own count; this stops the two from drifting apart.
static_assert(kCount == CLEDModule::XMLAttributes::kCount);

// The fields by the first byte of their names, each row ended by -1: a
// name is compared only with the few fields of its first letter.
struct NameIndex {
  // The fullest row is that of "M" with six names, so eight places suffice for now.
  signed char fields[256][8];
};

// Rows start at -1 and not 0, because 0 is a real field, kMM. Fields then go in by enum order,
// each into the first free place of its letter's row.
constexpr NameIndex MakeNameIndex() {
  NameIndex index{};
  for (auto& row : index.fields)
    for (signed char& field : row) field = -1;
  for (int field = 0; field < kCount; ++field) {
    signed char* row = index.fields[static_cast<unsigned char>(kNames[field][0])];
    int at = 0;
    while (row[at] >= 0) ++at;  // a ninth name of one letter does not compile
    row[at] = static_cast<signed char>(field);
  }
  return index;
}

constexpr NameIndex kNameIndex = MakeNameIndex();

// The field an attribute of the name fills, or -1.
int FieldOfName(const char* name) {
  // The unsigned cast keeps bytes above 127 inside the table. An empty name lands in row 0, which
  // holds no field, and gives -1.
  for (const signed char field : kNameIndex.fields[static_cast<unsigned char>(name[0])]) {
    if (field < 0) break;
    const char* known = kNames[field];
    // The row has already matched the first byte. The test of name[1] keeps strcmp from starting
    // beyond the terminator of a one-letter name.
    if (known[1] == name[1] && (!name[1] || std::strcmp(known + 2, name + 2) == 0)) return field;
  }
  return -1;
}

}  // namespace

// Red goes in the lowest byte: "RGB:255-128-0" gives 255 + 128 * 256 = 33023. Each part keeps only
// its low eight bits, so 300 becomes 44. Texts outside the plain form, such as one with spaces
// before a number, get a second chance with the looser scan.
DWORD CLEDModule::ParseColor(const std::string& text) {
  int red = 0, green = 0, blue = 0;
  if (int parts[3]; PlainColor(text, parts))
    return static_cast<DWORD>(parts[0] & 0xFF) | (static_cast<DWORD>(parts[1] & 0xFF) << 8) |
           (static_cast<DWORD>(parts[2] & 0xFF) << 16);
  // Exists to be left unfilled: "RGB:1-2-3x" converts four items, not three, and is refused.
  char tail = 0;
  // The three numbers and nothing after them.
  if (std::sscanf(text.c_str(), "RGB:%d-%d-%d%c", &red, &green, &blue, &tail) == 3)
    return static_cast<DWORD>(red & 0xFF) | (static_cast<DWORD>(green & 0xFF) << 8) |
           (static_cast<DWORD>(blue & 0xFF) << 16);
  if (text == "YELLOW") return LEDMODULE_YELLOW;
  return LEDMODULE_DEFAULT_COLOR;
}

// Writes the form PlainColor reads back; bits above the three colour bytes are dropped.
std::string CLEDModule::FormatColor(DWORD color) {
  char text[40];
  std::snprintf(text, sizeof text, "RGB:%d-%d-%d", static_cast<int>(color & 0xFF),
                static_cast<int>((color >> 8) & 0xFF), static_cast<int>((color >> 16) & 0xFF));
  return text;
}

// The length cancels out, leaving 12 / Modules_Per_Foot from centre to centre: length 3 at 2 a
// foot gives 3 + (12 - 6) / 2 = 6. A count of zero keeps the Gap already there and avoids the
// division.
float CLEDModule::DeriveGap() {
  if (Modules_Per_Foot != 0)
    Gap = Length + (kInchesPerFoot - Modules_Per_Foot * Length) / Modules_Per_Foot;
  return Gap;
}

// The MM mark stays set, so a second call would divide again; call it once for each set of lengths
// read. WriteXMLAttributes relies on the mark to turn the inches back.
void CLEDModule::ConvertFromMM() {
  if (!IsMetric()) return;
  for (float* v :
       {&Length, &Width, &Depth, &Min_Center_To_Center, &Max_Center_To_Center, &Gap, &Edge_Gap,
        &End_Gap, &Pair_Gap, &Middle_Gap, &Row_Step, &Row_Tolerance, &First_Row_Tolerance})
    *v /= kMillimetresPerInch;
}

const char* CLEDModule::XMLAttributes::Sort() const { return text[kSort]; }

// One pass over the attributes replaces a search for each name. The texts point into the XML
// document and are good only while it lives unchanged. Fields not found end as empty text, never
// null, which the readers count on when they look at the first character.
void CLEDModule::GetXMLAttributes(const CXmlNodeWrapper& node, XMLAttributes& texts) {
  std::fill(std::begin(texts.text), std::end(texts.text), nullptr);
  if (node.IsValid() && !node.GetInterface().IsAttribute())
    for (pugi::xml_attribute attribute = node.GetInterface().Node().first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
      const int field = FieldOfName(attribute.name());
      // Null still means not seen here, so the first of two attributes with the same name wins.
      if (field >= 0 && !texts.text[field]) texts.text[field] = attribute.value();
    }
  for (const char*& text : texts.text)
    if (!text) text = "";
}

void CLEDModule::ReadXML(const CXmlNodeWrapper& node, bool readMult) {
  XMLAttributes texts;
  GetXMLAttributes(node, texts);
  // Built once, at the first call. It is assigned before reading because ReadXMLAttributes sets
  // only the fields that have an attribute, and a reused record would otherwise keep its earlier
  // values elsewhere.
  static const CLEDModule fresh;
  Assign(fresh);
  ReadXMLAttributes(texts, readMult);
}

// Needs texts filled by GetXMLAttributes. A missing attribute overwrites its field with the empty
// or zero value; it does not keep the old one.
void CLEDModule::ReadXMLAttributes(const XMLAttributes& texts, bool readMult) {
  CopyAttributeText(Brand, texts.text[kBrand]);
  CopyAttributeText(Module_Name, texts.text[kModuleName]);
  CopyAttributeText(Part_Number, texts.text[kPartNumber]);
  CopyAttributeText(Series, texts.text[kSeries]);
  Length = Number(texts.text[kLength]);
  Width = Number(texts.text[kWidth]);
  Depth = Number(texts.text[kDepth]);
  Watts = Number(texts.text[kWatts]);
  Color = ParseColor(texts.text[kColor]);
  Modules_Per_Foot = Number(texts.text[kModulesPerFoot]);
  Edge_Gap = Number(texts.text[kEdgeGap]);
  Gap = Number(texts.text[kGap]);
  End_Gap = Number(texts.text[kEndGap]);
  Row_Step = Number(texts.text[kRowStep]);
  Row_Tolerance = Number(texts.text[kRowTolerance]);
  First_Row_Tolerance = Number(texts.text[kFirstRowTolerance]);
  Spread_Angle = Number(texts.text[kSpreadAngle]);
  Output_Lumens = Number(texts.text[kOutputLumens]);
  Max_Center_To_Center = Number(texts.text[kMaxCentre]);
  Min_Center_To_Center = Number(texts.text[kMinCentre]);
  // Read as a decimal and then cut, so "12.9" counts 12.
  LEDs = TruncatedCount(Number(texts.text[kLEDs]));
  SortFromText(texts.text[kSort], Sort);
  CopyAttributeText(Codes, texts.text[kCodes]);
  // When not asked for, Mult keeps its present value. An empty text means 1, not 0, and numbers
  // beyond 32 bits are clamped before the narrowing cast.
  if (readMult)
    Mult = *texts.text[kMult] ? static_cast<int>(std::clamp<std::int64_t>(
                                    NumberTextToInt64(texts.text[kMult]), INT32_MIN, INT32_MAX))
                              : 1;
  DeriveGap();
  // The mark has to be stored before ConvertFromMM, which asks IsMetric whether to divide.
  CopyStr3(MM, Utf8Prefix(Trimmed(texts.text[kMM]), sizeof MM - 1).c_str());
  ConvertFromMM();
}

// The key holds four bytes of text and a terminator, so "ABCDE" sorts as "ABCD".
void CLEDModule::SortFromText(const char* text, char (&sort)[5]) {
  CopyAttributeText(sort, text);
}

void CLEDModule::WriteXML(CXmlStream& xml) const {
  xml.Put(XmlStartTag("module"));
  WriteXMLAttributes(xml);
  xml.Put(XmlEndTag());
}

void CLEDModule::WriteXMLAttributes(CXmlStream& xml) const {
  // Lengths in the unit the "MM" mark gives them.
  const double unit = IsMetric() ? static_cast<double>(kMillimetresPerInch) : 1.0;
  // Multiplies in double, so a stored length of 2 on a metric module is written as about 50.8.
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
  // The three go out together once one of them is nonzero. Left out, they read back as 0, so
  // nothing is lost.
  if (Row_Step != 0 || Row_Tolerance != 0 || First_Row_Tolerance != 0)
    xml.Attribute("Row_Step", length(Row_Step))
        .Attribute("Row_Tolerance", length(Row_Tolerance))
        .Attribute("First_Row_Tolerance", length(First_Row_Tolerance));
}
