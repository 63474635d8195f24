// The program's current locale (a Windows locale identifier) and what
// follows from it: the decimal separator of the program's own number
// display, the user interface's locale, and locale texts such as the
// currency symbol. Files never follow the locale: the C library keeps its
// classic number conventions, so stored numbers always use ".".
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/PlatformLocale.h"

constexpr std::uint32_t kDefaultLocale = 0x0409;  // English, United States

// Makes the LCID the current locale: records its decimal separator ('.'
// when the locale gives none), makes it the user interface's locale and
// keeps the C library's numbers classic. The second argument is not used.
void ApplyLocale(std::uint32_t lcid, int unused = 1);

// The locale last applied or recorded (0x0409 at start).
std::uint32_t GetCurrentLocale();
// Records the locale without applying it (the language choice at start
// does this; the start applies it later).
void SetCurrentLocale(std::uint32_t lcid);

// The decimal separator of the current locale, for the program's own
// number display and entry.
// Only the tests call it; defined in tests/support/probes.
char GetDecimalSeparator();

// Locale information of the current locale, or of the given one, as text
// (at most 127 characters); empty when the system cannot give it.
std::string GetLocaleText(std::uint32_t type);
std::string GetLocaleTextFor(std::uint32_t type, std::uint32_t lcid);
