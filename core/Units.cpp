/*
 * Turns lengths held in inches into text in the display unit, and reads such text back into
 * inches. The unit lives in Globals.Metric and the decimal character in an atomic variable here.
 * The length formatters convert first and pass the number to FormatUnits, which leaves the digits
 * to FormatFixed or FormatFraction; FormatLongLength builds its text by itself. Texts are returned
 * from numbered slots or rings, so a pointer is good only until its entry is used again.
 */
#include "core/Units.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

#include "services/settings/GlobalSettings.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/SettingsStore2.h"
#include "core/CNumberParser.h"
#include "core/TextRing.h"
#include "services/NumberText.h"

namespace {

// Inches to display units, single precision as the program always had them,
// and their reciprocals for the way back, computed once.
constexpr float kMillimetresPerInch = 25.4f;
constexpr float kCentimetresPerInch = 2.54f;
const float kInchesPerMillimetre = 1.0f / kMillimetresPerInch;
const float kInchesPerCentimetre = 1.0f / kCentimetresPerInch;

std::atomic<char> g_decimalCharacter{'.'};

constexpr int kSlotCount = 10;

// Slot numbers outside the set fall back to slot 0 rather than writing
// past the buffers.
int SlotIndex(int slot) { return slot >= 0 && slot < kSlotCount ? slot : 0; }

void AppendText(char* destination, std::size_t size, const char* text) {
  // Without a terminator inside the buffer nothing is appended. Otherwise the text is cut to fit:
  // after 90 characters in a 96-byte buffer, 5 more go in before the terminator.
  const void* end = std::memchr(destination, 0, size);
  if (!end) return;
  std::size_t used = static_cast<const char*>(end) - destination;
  CopyText(destination + used, size - used, text);
}

// The decimal text of |value| with the given decimals, as the fixed-point
// conversion of the run time gives it but independent of the locale. Empty
// when the value is not finite.
std::string FixedDigits(double value, int decimals) {
  // The largest double has 309 digits before the point; with the point and at most 30 decimals,
  // the callers' limit, it fits.
  char buffer[400];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                              std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return std::string();
  return std::string(buffer, result.ptr);
}

// "%d"-style text of a whole number held in a double.
std::string WholeText(double whole) {
  char buffer[400];
  // Adding 0.0 turns negative zero into plain zero, so the whole part of -0.5 reads "0" and not
  // "-0".
  auto result =
      std::to_chars(buffer, buffer + sizeof buffer, whole + 0.0, std::chars_format::fixed, 0);
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "nan";
  return value < 0 ? "-inf" : "inf";
}

const char* UnitSuffix(int unit) {
  if (unit == kUnitsMillimetres) return " mm";
  if (unit == kUnitsCentimetres) return " cm";
  return " in";
}

int ResolvePrecision(int decimals) { return decimals < 0 ? GetDefaultPrecision() : decimals; }

}  // namespace

// --- Units and conversions ------------------------------------------------

// The display unit is the global setting "Globals.Metric" of the settings
// record, so that saving the record keeps the unit last chosen.
int SetDisplayUnits(int unit) {
  Globals.Metric = unit;
  return unit;
}

int GetDisplayUnits() {
  // A negative setting becomes millimetres and is written back, so even asking for the unit can
  // change the settings record.
  if (Globals.Metric < 0) Globals.Metric = kUnitsMillimetres;
  return Globals.Metric;
}

const char* GetDisplayUnitName() {
  switch (GetDisplayUnits()) {
    case kUnitsMillimetres:
      return GetResString(kIdsUnitMillimetres);
    case kUnitsCentimetres:
      return GetResString(kIdsUnitCentimetres);
    default:
      return GetResString(kIdsUnitInches);
  }
}

double InchesToDisplayUnits(double inches) {
  switch (GetDisplayUnits()) {
    case kUnitsMillimetres:
      return inches * kMillimetresPerInch;
    case kUnitsCentimetres:
      return inches * kCentimetresPerInch;
    default:
      return inches;
  }
}

double DisplayUnitsToInches(double value) {
  switch (GetDisplayUnits()) {
    case kUnitsMillimetres:
      return value * kInchesPerMillimetre;
    case kUnitsCentimetres:
      return value * kInchesPerCentimetre;
    default:
      return value;
  }
}

int GetDefaultPrecision() {
  int unit = GetDisplayUnits();
  return unit == kUnitsMillimetres || unit == kUnitsCentimetres ? 1 : 4;
}

// A zero character would end a formatted text at its decimal point, so it selects the full stop
// instead.
void SetDecimalCharacter(char separator) { g_decimalCharacter = separator ? separator : '.'; }

char GetDecimalCharacter() { return g_decimalCharacter; }

// --- Formatting -------------------------------------------------------------

char* FormatFixed(char* destination, double value, int width, int decimals, bool keepZeros,
                  bool forcePoint) {
  if (!destination) return nullptr;
  decimals = std::clamp(decimals, 0, 30);
  if (!std::isfinite(value)) {
    CopyText(destination, kNumberTextSize, NonFiniteText(value));
    return destination;
  }
  std::string digits = FixedDigits(value, decimals);
  // The digits are split after rounding, so a carry is already in the integer part: 9.96 with one
  // decimal gives "10" and "0".
  std::size_t point = digits.find('.');
  std::string integer = digits.substr(0, point);
  std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
  bool noInteger = integer == "0";
  bool negative = value < 0;

  // The integer part stops at 29 characters, the whole text at 30.
  constexpr int kIntegerLimit = 29;
  // With its terminator the text needs 31 bytes. The integer part leaves one place free, so the
  // point fits even after 29 characters.
  constexpr int kTextLimit = 30;
  int length = 0;
  auto put = [&](char c, int limit) {
    if (length < limit) destination[length++] = c;
  };
  // The width covers the sign and the integer part, not the decimals: -3.25 with width 6 gets four
  // blanks in front of "-3.25".
  int front = (negative ? 1 : 0) + (noInteger ? 1 : static_cast<int>(integer.size()));
  for (int i = front; i < width && length < kIntegerLimit; ++i) put(' ', kIntegerLimit);
  if (negative) put('-', kIntegerLimit);
  if (noInteger) {
    put('0', kIntegerLimit);
  } else {
    for (char c : integer) put(c, kIntegerLimit);
  }
  bool hasPoint = false;
  if (decimals > 0) {
    int before = length;
    put(forcePoint ? '.' : GetDecimalCharacter(), kTextLimit);
    hasPoint = length > before;
    for (char c : fraction) put(c, kTextLimit);
  }
  destination[length] = 0;
  // Only decimals lose their trailing zeros: 30 with no decimals stays 30.
  if (!keepZeros && hasPoint) {
    // The point stops the stripping, so zeros of the integer part stay: "10.50" becomes "10.5",
    // and "10.00" becomes "10." and then "10".
    char decimal = forcePoint ? '.' : GetDecimalCharacter();
    while (length > 0 && destination[length - 1] == '0') destination[--length] = 0;
    if (length > 0 && destination[length - 1] == decimal) destination[--length] = 0;
  }
  return destination;
}

void FormatFraction(char* destination, std::size_t size, char* scratch, std::size_t scratchSize,
                    double inches, char mark) {
  if (!destination || size == 0 || !scratch || scratchSize == 0) return;
  if (!std::isfinite(inches)) {
    AppendText(destination, size, NonFiniteText(inches));
  } else {
    // Rounds to the nearest 1/s inch, the lower one on a tie: with s = 16, 2.3 lies between 2.25
    // and 2.3125 and becomes 2.3125. For s = 0, which would divide by zero, and for s = 1 the
    // value stays as it is.
    double s = std::fabs(static_cast<double>(Globals.DimRes));
    if (s != 0 && s != 1) {
      double lower = std::floor(inches * s) / s;
      double upper = lower + 1 / s;
      inches = inches - lower <= upper - inches ? lower : upper;
    }
    double whole = std::trunc(inches);
    CopyText(scratch, scratchSize, WholeText(whole).c_str());
    AppendText(destination, size, scratch);
    double rest = inches - whole;
    if (rest != 0) {
      // The rest is counted in 64ths, cut toward zero, then halved while both numbers are even:
      // 0.3125 gives 20/64, 10/32 and 5/16. A rest below 1/64 gives 0, and no fraction is written.
      int numerator = static_cast<int>(rest * 64);
      int denominator = 64;
      while (numerator % 2 == 0 && denominator % 2 == 0 && numerator != 0) {
        numerator /= 2;
        denominator /= 2;
      }
      if (numerator != 0) {
        std::string text = " " + std::to_string(numerator) + "/" + std::to_string(denominator);
        CopyText(scratch, scratchSize, text.c_str());
        AppendText(destination, size, scratch);
      }
    }
  }
  // A blank follows the mark even at the end of the text, and a value that is not finite gets the
  // mark too.
  char markText[3] = {mark, ' ', 0};
  AppendText(destination, size, markText);
}

const char* FormatUnits(char* destination, double value, int decimals, int flags, int width,
                        bool forcePoint) {
  // Shared by the calls without a destination, so such a text lasts only until the next of them.
  static char own[kNumberTextSize];
  char text[96] = {};
  char scratch[96];
  char number[kNumberTextSize];
  bool keepZeros = (flags & kUnitsKeepZeros) != 0;
  // Only FormatFraction uses this mark; the decimal branches write the quote themselves.
  char mark = (flags & kUnitsInchMark) && !(flags & kUnitsPlainQuoteMark) ? '>' : '"';
  // The display unit matters only to marks, feet and fractions; plain numbers
  // never reach the settings, so worker threads may format them.
  bool inches = (flags & (kUnitsFeetInches | kUnitsFractions | kUnitsInchMark)) &&
                GetDisplayUnits() == kUnitsInches;

  if ((flags & kUnitsFeetInches) && inches) {
    // Infinity and NaN take 0 feet, so rest keeps the value and its text is still written. With
    // one decimal, 30.5 gives 2 feet and a rest of 6.5, shown as 2' 6.5"; 24 gives just 2'.
    double feet = std::isfinite(value) ? std::trunc(value / 12) : 0;
    double rest = value - feet * 12;
    if (feet != 0) {
      AppendText(text, sizeof text, WholeText(feet).c_str());
      AppendText(text, sizeof text, "'");
    }
    if (rest != 0) {
      if (feet != 0) AppendText(text, sizeof text, " ");
      if (flags & kUnitsFractions) {
        FormatFraction(text, sizeof text, scratch, sizeof scratch, rest, mark);
      } else {
        AppendText(text, sizeof text,
                   FormatFixed(number, rest, width, decimals, keepZeros, forcePoint));
        AppendText(text, sizeof text, "\"");
      }
    }
  } else if ((flags & kUnitsFractions) && inches) {
    FormatFraction(text, sizeof text, scratch, sizeof scratch, value, mark);
  } else {
    AppendText(text, sizeof text,
               FormatFixed(number, value, width, decimals, keepZeros, forcePoint));
    if ((flags & kUnitsInchMark) && inches) AppendText(text, sizeof text, "\"");
  }
  char* target = destination ? destination : own;
  // The destination should have room for kNumberTextSize bytes; a longer text is cut to that size.
  CopyText(target, kNumberTextSize, text);
  return target;
}

namespace {

// Each family of slot formatters has its own buffers, so slot 2 of FormatLength and slot 2 of
// FormatUnitsInSlot do not disturb each other. A text lasts until its slot is used again; slot
// numbers outside 0 to 9 share slot 0.
char g_lengthSlots[kSlotCount][kNumberTextSize];
char g_lengthNameSlots[kSlotCount][kNumberTextSize + 2];
char g_unitSlots[kSlotCount][35];
char g_unitPrecSlots[kSlotCount][35];

// The size includes the terminator, so a ring of 20 cuts its texts to 19 characters. With ten
// entries, a text is overwritten by the tenth further call of its formatter.
TextRing<20> g_unitsRing;
TextRing<20> g_unitsPrecRing;
TextRing<20> g_alignedUnitRing;
TextRing<20> g_unitTypeRing;
TextRing<50> g_withUnitRing;
TextRing<30> g_longLengthRing;

}  // namespace

const char* FormatLength(double inches, int slot, int decimals) {
  return FormatUnits(g_lengthSlots[SlotIndex(slot)], InchesToDisplayUnits(inches),
                     ResolvePrecision(decimals), 0, 0, false);
}

const char* FormatLengthWithUnitName(double inches, int slot) {
  char* target = g_lengthNameSlots[SlotIndex(slot)];
  FormatUnits(target, InchesToDisplayUnits(inches), GetDefaultPrecision(), 0, 0, false);
  int unit = GetDisplayUnits();
  const char* name = unit == kUnitsMillimetres ? "mm" : unit == kUnitsCentimetres ? "cm" : "in";
  // The name follows the number without a blank: one inch shown in millimetres reads "25.4mm".
  AppendText(target, sizeof g_lengthNameSlots[0], name);
  return target;
}

const char* FormatUnitsInSlot(double value, int slot, bool forcePoint) {
  return FormatUnits(g_unitSlots[SlotIndex(slot)], value, 3, 0, 0, forcePoint);
}

const char* FormatUnitsInSlotPrec(double value, int slot, int decimals, bool forcePoint) {
  return FormatUnits(g_unitPrecSlots[SlotIndex(slot)], value, decimals, 0, 0, forcePoint);
}

// The ring formatters format into a buffer of their own call, not through the
// shared slots, so that worker threads never meet in a slot.
const char* FormatUnitsRing(double value, bool forcePoint) {
  char text[kNumberTextSize];
  return g_unitsRing.Put(FormatUnits(text, value, 3, 0, 0, forcePoint));
}

const char* FormatUnitsRingPrec(double value, int decimals, bool forcePoint) {
  char text[kNumberTextSize];
  return g_unitsPrecRing.Put(FormatUnits(text, value, decimals, 0, 0, forcePoint));
}

const char* FormatLengthWithUnitType(double inches, int decimals, int unitType) {
  char text[kNumberTextSize + 4];
  FormatUnits(text, InchesToDisplayUnits(inches), ResolvePrecision(decimals), 0, 0, false);
  int unit = GetDisplayUnits();
  int shown = unit == kUnitsMillimetres || unitType == kUnitsMillimetres   ? kUnitsMillimetres
              : unit == kUnitsCentimetres || unitType == kUnitsCentimetres ? kUnitsCentimetres
                                                                           : kUnitsInches;
  AppendText(text, sizeof text, UnitSuffix(shown));
  return g_unitTypeRing.Put(text);
}

const char* FormatLengthWithUnit(double inches, int decimals, bool withUnit) {
  // At most 19 characters of the number, then the unit.
  char text[kNumberTextSize + 4];
  FormatUnits(text, InchesToDisplayUnits(inches), ResolvePrecision(decimals), 0, 0, false);
  // Cutting the number before the unit is added keeps the unit whole, however long the number is.
  text[19] = 0;
  if (withUnit) AppendText(text, sizeof text, UnitSuffix(GetDisplayUnits()));
  return g_withUnitRing.Put(text);
}

const char* FormatLongLength(double inches, int decimals, bool withUnit) {
  int unit = GetDisplayUnits();
  bool metric = unit == kUnitsMillimetres || unit == kUnitsCentimetres;
  // Gives metres or feet: with two decimals, 100 inches read 2.54 in metres and 30 inches read
  // 2.50 in feet. FixedDigits is used directly below, so trailing zeros stay and the point is a
  // full stop whatever decimal character is set.
  double value = metric ? inches * 0.0254 : inches / 12;
  // As "%.*f": a negative precision means six decimals.
  decimals = decimals < 0 ? 6 : std::min(decimals, 20);
  std::string text;
  if (!std::isfinite(value)) {
    text = NonFiniteText(value);
  } else {
    if (value < 0) text += '-';
    text += FixedDigits(value, decimals);
  }
  if (withUnit) text += metric ? " m" : " ft";
  return g_longLengthRing.Put(text.c_str());
}

// --- Parsing ----------------------------------------------------------------

double ParseLength(const char* text, char* unitFound, bool displayDefault) {
  char unit = ' ';
  if (text) {
    // The suffix is read at the end of the text, trailing blanks aside.
    std::size_t length = std::strlen(text);
    while (length > 0 && text[length - 1] == ' ') --length;
    if (length > 1) {
      char a = static_cast<char>(std::tolower(static_cast<unsigned char>(text[length - 2])));
      char b = static_cast<char>(std::tolower(static_cast<unsigned char>(text[length - 1])));
      if (a == 'm' && b == 'm') {
        unit = 'm';
      } else if (a == 'c' && b == 'm') {
        unit = 'c';
      } else if ((a == 'i' && b == 'n') || b == '"') {
        unit = 'i';
      }
    }
  }
  if (unitFound) *unitFound = unit;

  CNumberParser parser;
  double total = parser.Parse(text);
  // A suffix wins over the display unit and applies to the whole total: 254 with the suffix mm
  // gives 10 inches even when inches are displayed. Without one, displayDefault decides between
  // the display unit and inches.
  switch (unit) {
    case 'm':
      return total / 25.4;
    case 'c':
      return total / 2.54;
    case 'i':
      return total;
    default:
      break;
  }
  if (displayDefault) {
    int display = GetDisplayUnits();
    if (display == kUnitsMillimetres) return total / 25.4;
    if (display == kUnitsCentimetres) return total / 2.54;
  }
  return total;
}

double ParseLengthInches(const char* text, char* unitFound) {
  return ParseLength(text, unitFound, false);
}

double ParseDisplayLength(const char* text) { return ParseLength(text, nullptr, true); }

double ParseNumberText(const char* text) {
  if (!text) return 0;
  std::string number = text;
  char decimal = GetDecimalCharacter();
  // The set decimal character becomes a full stop before the conversion: with a comma set, "3,5"
  // is passed on as "3.5".
  if (decimal != '.') std::replace(number.begin(), number.end(), decimal, '.');
  return NumberTextToDouble(number.c_str());
}

// Judges only the start of the text: "12 abc" and " -.5" pass, while "-" and "." do not.
bool IsNumberText(const char* text) {
  if (!text) return false;
  while (*text == ' ' || *text == '\t') ++text;
  if (*text == '+' || *text == '-') ++text;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digit(*text)) return true;
  // The decimal character is never zero, so text[1] is read only when the text has not ended yet.
  return (*text == '.' || *text == GetDecimalCharacter()) && digit(text[1]);
}
