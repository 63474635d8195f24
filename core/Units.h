// Length units and number texts.
//
// Lengths inside the program are inches. Texts shown to or typed by the user
// are in the display unit, the setting "Globals.Metric" (0 inches,
// 1 millimetres, 2 centimetres). The formatters return pointers into static
// buffers or rings of buffers; callers copy what they keep and never free
// them. The rings (FormatUnitsRing, FormatUnitsRingPrec,
// FormatLengthWithUnitType, FormatLengthWithUnit, FormatLongLength) may be
// used from any thread; everything else belongs to the user-interface thread.
#pragma once

#include <cstddef>

// Display units.
constexpr int kUnitsInches = 0;
constexpr int kUnitsMillimetres = 1;
constexpr int kUnitsCentimetres = 2;

// String-table ids of the unit names.
constexpr unsigned kIdsUnitInches = 6509;
constexpr unsigned kIdsUnitMillimetres = 6510;
constexpr unsigned kIdsUnitCentimetres = 6562;

// Flags of FormatUnits.
constexpr int kUnitsFeetInches = 0x1;       // feet and inches (display unit inches)
constexpr int kUnitsFractions = 0x2;        // inch fractions (display unit inches)
constexpr int kUnitsInchMark = 0x4;         // inch mark after inch values
constexpr int kUnitsKeepZeros = 0x8;        // keep trailing zeros
constexpr int kUnitsPlainQuoteMark = 0x10;  // plain quote as the mark of fractions

// Size of the buffers that FormatFixed and FormatUnits write into: a number
// text is at most 31 characters and its terminator.
constexpr std::size_t kNumberTextSize = 32;

// --- Units and conversions ------------------------------------------------

// Stores the display unit in "Globals.Metric"; answers the unit.
int SetDisplayUnits(int unit);
// The display unit; an unset or negative setting becomes millimetres.
int GetDisplayUnits();
// The unit name of the string table: "mm." for millimetres, the centimetre
// name for centimetres, "in." otherwise.
const char* GetDisplayUnitName();
// x25.4 for millimetres, x2.54 for centimetres, unchanged for inches.
double InchesToDisplayUnits(double inches);
// The inverse, with the reciprocals of the factors.
double DisplayUnitsToInches(double value);
// Decimals shown by default: 1 with millimetres or centimetres, 4 with inches.
int GetDefaultPrecision();

// The decimal character of number texts shown to the user: "." unless the
// locale set-up stores the locale's separator. Texts written to files pass
// force point and always use ".".
void SetDecimalCharacter(char separator);
char GetDecimalCharacter();

// --- Formatting -------------------------------------------------------------

// Fixed-point text of the value with the given decimals (0 to 30), padded
// with blanks in front to at least width characters before the decimal
// character. Unless keepZeros is set, trailing zeros of the decimals and
// then a bare decimal character are removed. forcePoint writes "." whatever
// the program's decimal character. The destination holds kNumberTextSize
// bytes. Answers the destination.
char* FormatFixed(char* destination, double value, int width, int decimals, bool keepZeros,
                  bool forcePoint);

// Appends the whole inches and the reduced fraction (in 64ths at most) of
// the value, rounded to the fraction step "Globals.DimRes" first, followed
// by the mark and a blank: 3.5 gives "3 1/2\" ". The destination (size
// bytes, already terminated) is never overrun; scratch is working space.
void FormatFraction(char* destination, std::size_t size, char* scratch, std::size_t scratchSize,
                    double inches, char mark);

// The core formatter of a value already in display units; flags as above.
// With a destination (kNumberTextSize bytes) the text is copied there and
// the destination answered; without one the formatter's own buffer is.
const char* FormatUnits(char* destination, double value, int decimals, int flags, int width,
                        bool forcePoint);

// Display-unit texts of lengths in inches, in numbered slots (0 to 9) of
// their own; negative decimals mean the default precision.
const char* FormatLength(double inches, int slot, int decimals);
// With the default precision and "mm", "cm" or "in" (no blank).
const char* FormatLengthWithUnitName(double inches, int slot);

// Plain numbers (no unit conversion) in numbered slots (0 to 9).
const char* FormatUnitsInSlot(double value, int slot, bool forcePoint);  // 3 decimals
const char* FormatUnitsInSlotPrec(double value, int slot, int decimals, bool forcePoint);

// Ring texts, each ring of ten entries with its own lock.
// A plain number with 3 decimals (20 characters at most).
const char* FormatUnitsRing(double value, bool forcePoint);
const char* FormatUnitsRingPrec(double value, int decimals, bool forcePoint);
// FormatLength followed by " mm" when the display unit or unitType is 1,
// " cm" when either is 2, else " in".
const char* FormatLengthWithUnitType(double inches, int decimals, int unitType);
// FormatLength, followed by the display unit's " mm", " cm" or " in" when
// withUnit is set.
const char* FormatLengthWithUnit(double inches, int decimals, bool withUnit);
// Metres (" m") when the display unit is metric, else feet (" ft"); the unit
// only when withUnit is set. Always with ".".
const char* FormatLongLength(double inches, int decimals, bool withUnit);

// --- Parsing ----------------------------------------------------------------

// Reads a typed length: feet ("'"), inches ("\""), whole numbers with
// fractions ("3 1/2"), "," or "." as the decimal character, and a final
// unit suffix "mm", "cm", "in" or the plain quote. The unit found, when
// asked for, is 'm', 'c', 'i' or a blank. Without a suffix the number is
// inches, or the display unit when displayDefault is set. Answers inches.
double ParseLength(const char* text, char* unitFound, bool displayDefault);
// ParseLength without the display default.
double ParseLengthInches(const char* text, char* unitFound);
// ParseLength with the display default: a bare number is in display units.
double ParseDisplayLength(const char* text);
// A plain number typed by the user, as C's atof reads it (the number at the
// start of the text, 0 when there is none), the program's decimal character
// read as "." too, so that every number text the program shows reads back.
double ParseNumberText(const char* text);
// True when the text (after leading blanks) begins with a number: an
// optional sign, then a digit, or a decimal point ("." or the program's
// decimal character) followed by a digit. Texts that are no number read as
// 0 in the parsers above; callers that must not take such a 0 ask this
// first.
bool IsNumberText(const char* text);
