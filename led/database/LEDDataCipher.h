// The protected text form of the LED data: Blowfish in 8-byte blocks, each
// enciphered by itself, under the data key, then Base64. The plain text is
// padded with blanks to a multiple of 8 bytes, and the blanks stay at the
// end of a deciphered text.
//
// The form is reversible by anyone who holds the key: it keeps texts out
// of plain sight in files and settings, it does not protect them. The key
// is the protected setting "LEDDataKey" of LEDDatabaseService.h (its
// default is the installation's key, which the protected files and the
// database service share).
#pragma once

#include <string>

// Name and default of the setting that holds the data key.
constexpr const char* kLEDDataKeySetting = "LEDDataKey";
constexpr const char* kLEDDataKeyDefault = "Lumaform-LEDData-Key";

// The Base64 text of the enciphered text.
std::string EncryptLEDData(const std::string& text);
// Base64-decoded, then deciphered. A decoded length that is not a multiple
// of 8 is warned about ("Decrypt: length is not mod 8!") and gives an
// empty text.
std::string DecryptDownloadedLEDData(const std::string& text);
