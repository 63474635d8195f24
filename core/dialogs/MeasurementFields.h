// The dialogs' length, percentage, angle and number fields over the data
// exchange of platform/dialogs/DataExchange.h. Lengths are stored in inches
// and shown in the display unit with its name ("0.25in.", "6.4mm.");
// typed texts are read as ParseLength reads them (feet, fractions, "," or
// "." as the decimal character, a final "mm", "cm" or "in"). A text that
// is no length or number leaves the stored value as it was and is recorded
// as a failed field of the exchange, which the dialog reports; a text left
// as it was shown keeps the value unrounded. User-interface thread only.
#pragma once

#include <string>

#include "platform/dialogs/DataExchange.h"

// Option bits of DDX_Float.
constexpr int kDdxRefuseNegative = 0x1;
constexpr int kDdxRefuseZero = 0x2;

// A length in display units with the default precision and the unit name;
// a bare number typed is in display units.
void DDX_Measurement(CDataExchange* dx, int id, float& inches);
// A length shown in millimetres with 3 decimals, trailing zeros kept, and
// " mm" ("12.700 mm"); a bare number
// typed is in millimetres, a number with a unit in that unit.
void DDX_MeasurementMM(CDataExchange* dx, int id, float& inches);
// A plain number with the default precision; the options refuse negative
// values or 0 (a refused value is a failed field, the value kept).
void DDX_Float(CDataExchange* dx, int id, float& value, int options = 0);
// A decimal integer.
inline void DDX_Int(CDataExchange* dx, int id, int& value) { DDX_Text(dx, id, value); }

// Whether the text reads as a length or number: digits with blanks, signs,
// "." or ",", fraction bars and feet or inch marks, and at most a final
// unit "mm", "cm" or "in".
bool IsLengthText(const std::string& text);
