// What the system knows about a locale named by its Windows locale
// identifier (LCID): code page, English country name, decimal separator,
// currency symbol; and the locale that the user interface formats with.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Information types, with the values of the locale interface the program
// was written against.
constexpr std::uint32_t LOCALE_SDECIMAL = 0x0000000E;
constexpr std::uint32_t LOCALE_STHOUSAND = 0x0000000F;
constexpr std::uint32_t LOCALE_SCURRENCY = 0x00000014;
constexpr std::uint32_t LOCALE_SENGLANGUAGE = 0x00001001;
constexpr std::uint32_t LOCALE_SENGCOUNTRYNAME = 0x00001002;
constexpr std::uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x00001004;
// Combined with a numeric type: ask for the number rather than its text.
constexpr std::uint32_t LOCALE_RETURN_NUMBER = 0x20000000;

// The information as text (numeric types as decimal text); empty when the
// locale or the type is unknown.
std::string PlatformLocaleText(std::uint32_t lcid, std::uint32_t type);
// Makes the locale the one the user interface's own controls format
// numbers and dates with; an unknown locale leaves it as it was.
void PlatformSetUserInterfaceLocale(std::uint32_t lcid);
// The locales installed on the system, in the system's order: those of the
// program's locale table that the platform's locale data knows.
std::vector<std::uint32_t> PlatformEnumLocales();
