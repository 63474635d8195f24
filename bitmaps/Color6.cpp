/*
 * Holds a colour as two fixed-size text fields, name and palette, plus four components tagged with
 * a colour model, and converts it between RGB, HSV, process and spot. The converters change only
 * the value, so a name made from the components stays as it was until MakeAutoName runs. The
 * colour is stored as a packed byte record, through an archive, or as text in parentheses. Fields
 * loaded from a record may lack a closing NUL, so code that reads them as text limits the length
 * itself.
 */
#include "bitmaps/Color6.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/StringHelpers.h"
#include "core/files/BinFile.h"
#include "platform/files/Archive.h"
#include "services/NumberText.h"

namespace {

constexpr std::size_t kNameSize = sizeof(CColor6::name);
constexpr std::size_t kPaletteSize = sizeof(CColor6::palette);
// The setters keep two characters less than the fields hold.
constexpr std::size_t kNameKept = 26;
constexpr std::size_t kPaletteKept = 18;

// Copies at most `kept` characters of the text into the field and fills
// the rest of the field with NULs; null gives an empty text.
void SetField(char* field, std::size_t fieldSize, const char* text, std::size_t kept) {
  // The field is cleared before the copy, so text must not point into the same field. Clearing all
  // of it also keeps remains of a longer old name out of stored records.
  std::memset(field, 0, fieldSize);
  if (text) std::memcpy(field, text, strnlen(text, kept));
}

// An empty name counts as automatic, and so does "12,0,255"; "Red 5" does not.
bool IsAutoName(const char* name, std::size_t size) {
  for (std::size_t i = 0; i < size && name[i]; ++i)
    if ((name[i] < '0' || name[i] > '9') && name[i] != ',') return false;
  return true;
}

std::string FieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

std::string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The result is cut at 255 characters.
std::string Printf(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

// The components rounded to whole numbers and joined by commas: the text of
// "%.0f,%.0f,..." (to_chars rounds as printf does), without the cost of
// formatting through printf, as every new colour is named so.
std::string WholeComponents(const float* values, int count) {
  // Four floats of at most 40 characters each and their commas.
  char buffer[256];
  char* at = buffer;
  char* const end = buffer + sizeof buffer;
  // Values 12.4, 0 and 99.6 give "12,0,100".
  for (int i = 0; i < count; ++i) {
    if (i > 0) *at++ = ',';
    const std::to_chars_result r =
        std::to_chars(at, end - 1, static_cast<double>(values[i]), std::chars_format::fixed, 0);
    if (r.ec != std::errc()) return std::string(buffer, at);
    at = r.ptr;
  }
  return std::string(buffer, at);
}

std::string Trimmed(const std::string& text) {
  const char* blanks = " \t\r\n\f\v";
  std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string::npos) return std::string();
  std::size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

// Low byte first: 0x1234 is stored as 34 12, which is how Read puts it together again.
void PutWord(std::vector<BYTE>& out, WORD w) {
  out.push_back(static_cast<BYTE>(w & 0xFF));
  out.push_back(static_cast<BYTE>(w >> 8));
}

}  // namespace

// Clearing the object as raw bytes works only while the class has no virtual methods and no
// members such as std::string.
CColor6::CColor6() { std::memset(static_cast<void*>(this), 0, sizeof(*this)); }

// A null name or palette gives an empty field here, whereas in SetRGB, SetProcess and SetHSV null
// leaves the field as it is.
CColor6::CColor6(const char* colorName, const char* paletteName, COLORREF colorref) : CColor6() {
  value = RGBFromCOLORREF(colorref);
  SetName(colorName);
  SetPalette(paletteName);
}

void CColor6::InitFromCOLORREF(COLORREF colorref) {
  *this = CColor6();
  // NO_COLORREF leaves the colour fully cleared, without a name.
  if (colorref == NO_COLORREF) return;
  value = RGBFromCOLORREF(colorref);
  // The name was just cleared and so counts as automatic, which lets this fill in the component
  // text.
  MakeAutoName();
}

void CColor6::SetName(const char* text) { SetField(name, kNameSize, text, kNameKept); }

void CColor6::SetPalette(const char* text) { SetField(palette, kPaletteSize, text, kPaletteKept); }

void CColor6::SetRGB(COLORREF colorref, const char* colorName, const char* paletteName) {
  value = RGBFromCOLORREF(colorref);
  if (colorName) SetName(colorName);
  if (paletteName) SetPalette(paletteName);
}

void CColor6::SetProcess(float c, float m, float y, float k, const char* colorName,
                         const char* paletteName) {
  value.model = CM_PROCESS;
  const float percentages[4] = {c, m, y, k};
  for (int i = 0; i < 4; ++i) SetColorComponent(value, i, percentages[i], false);
  if (colorName) SetName(colorName);
  if (paletteName) SetPalette(paletteName);
}

void CColor6::SetHSV(float h, float s, float v, const char* colorName, const char* paletteName) {
  SetColorValueHSV(value, h, s, v);
  if (colorName) SetName(colorName);
  if (paletteName) SetPalette(paletteName);
}

// Both texts are copied into strings before out is changed, so out may be this same colour. Going
// through the setters shortens long texts to the lengths they keep.
void CColor6::MakeStoredCopy(CColor6& out) const {
  out.value = value;
  std::string n = FieldText(name, kNameSize);
  std::string p = FieldText(palette, kPaletteSize);
  out.SetName(n.c_str());
  out.SetPalette(p.c_str());
}

// A COLORREF has red in its lowest byte, while the result has blue there: 0x112233 becomes
// 0x332211. A colour without a COLORREF comes out white.
DWORD CColor6::ToRGBValue() const {
  COLORREF c = ToCOLORREF();
  if (c == NO_COLORREF) return 0xFFFFFF;
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Without forceRGB, a process or spot colour takes its new value through RGBToProcess; a colour of
// another model, HSV included, becomes RGB.
void CColor6::SetFromCOLORREF(COLORREF colorref, bool forceRGB) {
  if (forceRGB || !IsProcessOrSpot())
    value = RGBFromCOLORREF(colorref);
  else
    value = RGBFromCOLORREF(colorref).RGBToProcess();
}

void CColor6::SetProcessFromCOLORREF(COLORREF colorref) {
  value = RGBFromCOLORREF(colorref).RGBToProcess();
}

void CColor6::SetHSVFromCOLORREF(COLORREF colorref) {
  value = RGBFromCOLORREF(colorref).RGBToHSV();
}

void CColor6::ConvertToRGB() {
  if (IsRGB()) return;
  value = IsHSV() ? value.HSVToRGB() : value.ProcessToRGB();
  value.model = CM_RGB;
}

// A spot colour keeps its four components and only changes its model. Others pass through a
// COLORREF and are thereby rounded to 8 bits per channel.
void CColor6::ConvertToProcess() {
  if (!IsProcessOrSpot()) SetProcessFromCOLORREF(ToCOLORREF());
  value.model = CM_PROCESS;
}

// The mirror of ConvertToProcess: a process colour keeps its components exactly.
void CColor6::ConvertToSpot() {
  if (!IsProcessOrSpot()) SetProcessFromCOLORREF(ToCOLORREF());
  value.model = CM_SPOT;
}

// A colour that is already HSV returns at once, so hueToKeep matters only when a conversion takes
// place.
void CColor6::ConvertToHSV(std::optional<float> hueToKeep) {
  if (IsHSV()) return;
  COLORDEF rgb = IsRGB() ? value : value.ProcessToRGB();
  value = rgb.RGBToHSV(hueToKeep);
}

// Renames the colour after its components, for example "255,0,128" for RGB, but leaves a name
// alone if it holds anything other than digits and commas. An unset colour loses its name in any
// case.
void CColor6::MakeAutoName() {
  if (IsUnset()) {
    SetName(nullptr);
    return;
  }
  if (!IsAutoName(name, kNameSize)) return;
  if (IsRGB() || IsProcessOrSpot()) {
    const float components[4] = {GetComponent(0), GetComponent(1), GetComponent(2),
                                 IsRGB() ? 0.0f : GetComponent(3)};
    SetName(WholeComponents(components, IsRGB() ? 3 : 4).c_str());
  } else if (IsHSV()) {
    // An HSV colour gets no component text, so an old numeric name is removed rather than left to
    // describe other values.
    SetName(nullptr);
  }
}

// Returns the caller's own string, so the result lives as long as that string does.
std::string& CColor6::GetModelName(std::string& text) const {
  text = ColorModelName(value.model);
  return text;
}

std::string CColor6::Format(bool hex) const {
  std::string n = FieldText(name, kNameSize);
  std::string model;
  // The pointer refers to the local model string, which must stay unchanged until the text is
  // formatted.
  const char* modelName = GetModelName(model).c_str();
  if (IsUnset()) return "None";
  // The hexadecimal form cuts fractions off where the decimal form rounds: a component of 15.6
  // shows as F here and as 16 there.
  if (IsRGB() && hex)
    return Printf("%s, %X %X %X (%s)", n.c_str(), static_cast<unsigned>(GetComponent(0)),
                  static_cast<unsigned>(GetComponent(1)), static_cast<unsigned>(GetComponent(2)),
                  modelName);
  if (IsRGB())
    return Printf("%s, %.0f %.0f %.0f (%s)", n.c_str(), GetComponent(0), GetComponent(1),
                  GetComponent(2), modelName);
  return Printf("%s, %.0f %.0f %.0f %.0f (%s)", n.c_str(), GetComponent(0), GetComponent(1),
                GetComponent(2), GetComponent(3), modelName);
}

// The texts are compared up to their first NUL or the field size, so bytes after a NUL make no
// difference.
bool CColor6::Equals(const CColor6& other) const {
  return std::strncmp(name, other.name, kNameSize) == 0 &&
         std::strncmp(palette, other.palette, kPaletteSize) == 0 && value.Equals(other.value);
}

// The order is name, palette, four 16-bit components and the model byte. Read relies on the same
// order and widths, so the two must change together.
void CColor6::Write(std::vector<BYTE>& out) const {
  out.insert(out.end(), name, name + kNameSize);
  out.insert(out.end(), palette, palette + kPaletteSize);
  // The components lie packed; take each by value, never by reference.
  for (int i = 0; i < 4; ++i) PutWord(out, static_cast<WORD>(value.comp[i]));
  out.push_back(value.model);
}

// A null or short buffer returns false before anything is changed.
bool CColor6::Read(const BYTE* data, std::size_t size) {
  if (!data || size < COLOR6_RECORD_SIZE) return false;
  std::memcpy(name, data, kNameSize);
  std::memcpy(palette, data + kNameSize, kPaletteSize);
  const BYTE* v = data + kNameSize + kPaletteSize;
  // Component i lies at bytes 2i and 2i + 1, low byte first, which puts the model at byte 8.
  for (int i = 0; i < 4; ++i) value.comp[i] = static_cast<WORD>(v[2 * i] | (v[2 * i + 1] << 8));
  value.model = v[8];
  return true;
}

void CColor6::WriteArchive(CArchive& archive) const {
  archive.Write(name, kNameSize);
  archive.Write(palette, kPaletteSize);
  // The components lie packed; take each by value, never by reference.
  for (int i = 0; i < 4; ++i) archive << static_cast<WORD>(value.comp[i]);
  archive << value.model;
}

void CColor6::ReadArchive(CArchive& archive) {
  // Read into a copy, so that a short archive leaves the colour as it was.
  CColor6 read;
  archive.Read(read.name, kNameSize);
  archive.Read(read.palette, kPaletteSize);
  for (int i = 0; i < 4; ++i) {
    // The value passes through a local word because the extraction operator needs a reference,
    // which a packed component cannot safely give.
    WORD c = 0;
    archive >> c;
    read.value.comp[i] = c;
  }
  archive >> read.value.model;
  *this = read;
}

bool CColor6::WriteFile(CBinFile& file) const {
  std::vector<BYTE> record;
  record.reserve(COLOR6_RECORD_SIZE);
  Write(record);
  return file.Write(record.data(), record.size()) == record.size();
}

void CColor6::ReadFile(CBinFile& file) {
  BYTE record[COLOR6_RECORD_SIZE];
  file.ReadExact(record, sizeof record);
  // The buffer has exactly the size Read asks for, so its result needs no check.
  Read(record, sizeof record);
}

// Writes seven groups: model, name, palette and four components. Parentheses inside the two texts
// are escaped so that they cannot be taken for group borders.
std::string CColor6::ToText() const {
  std::string text = "(";
  AppendIntText(text, value.model);
  text += ")(";
  text += EscapeParens(FieldText(name, kNameSize));
  text += ")(";
  text += EscapeParens(FieldText(palette, kPaletteSize));
  text += ')';
  for (int i = 0; i < 4; ++i) {
    text += '(';
    AppendFixedText(text, GetComponent(i), 6);
    text += ')';
  }
  return text;
}

void CColor6::FromText(const char* text) {
  std::vector<std::string> parts;
  if (text) ParseStringInParens(parts, text);
  // With any other number of groups only the model is reset; name, palette and components keep
  // their old contents.
  if (parts.size() != 7) {
    value.model = CM_NONE;
    return;
  }
  value.model = static_cast<BYTE>(std::atoi(parts[0].c_str()));
  // Cutting to one byte less than the field leaves room for a closing NUL, which the memset below
  // supplies. This limit differs from the shorter one the setters apply.
  std::string colorName = UnescapeParens(Trimmed(parts[1])).substr(0, kNameSize - 1);
  std::string paletteName = UnescapeParens(Trimmed(parts[2])).substr(0, kPaletteSize - 1);
  std::memset(name, 0, kNameSize);
  std::memcpy(name, colorName.data(), colorName.size());
  std::memset(palette, 0, kPaletteSize);
  std::memcpy(palette, paletteName.data(), paletteName.size());
  // A colour without a model writes its components as 0.
  // The record is packed: its components are set one by one, not through
  // references, which need not be aligned.
  if (value.model == CM_NONE)
    for (int i = 0; i < 4; ++i) value.comp[i] = 0;
  // Only the digits before the decimal point count: fractions of percentages
  // and degrees are lost on this path.
  for (int i = 0; i < 4; ++i)
    SetColorComponent(value, i, static_cast<float>(std::atoi(parts[3 + i].c_str())), false);
}

// Gives the colour as RGB whatever its model, with the model's name in parentheses; a pure red
// reads "r255 g0 b0".
std::string DescribeColor(const CColor6& color) {
  if (!color.IsSet()) return "None";
  std::string model;
  color.GetModelName(model);
  const COLORREF rgb = color.ToCOLORREF();
  // The extra zero byte ends a name that fills its whole field.
  char name[sizeof color.name + 1] = {};
  std::memcpy(name, color.name, sizeof color.name);
  char text[128];
  // Text beyond 127 characters is cut off.
  std::snprintf(text, sizeof text, "%s, r%d g%d b%d (%s)", name, static_cast<int>(rgb & 0xFF),
                static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>((rgb >> 16) & 0xFF), model.c_str());
  return text;
}
