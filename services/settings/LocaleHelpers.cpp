#include "services/settings/LocaleHelpers.h"

#include <clocale>

#include "core/Units.h"

namespace {

constexpr std::size_t kLocaleTextLimit = 127;

std::uint32_t g_currentLocale = kDefaultLocale;

}  // namespace

void ApplyLocale(std::uint32_t lcid, int /*unused*/) {
  g_currentLocale = lcid;
  // A separator that is not one plain character cannot stand in the
  // program's single-character number texts; those keep the point.
  std::string separator = PlatformLocaleText(lcid, LOCALE_SDECIMAL);
  unsigned char first = separator.empty() ? 0 : static_cast<unsigned char>(separator[0]);
  SetDecimalCharacter(first != 0 && first < 0x80 ? static_cast<char>(first) : '.');
  // The C library's own formatting and parsing of numbers stay classic
  // whatever the locale, since the file writers and readers rely on ".".
  std::setlocale(LC_NUMERIC, "C");
  PlatformSetUserInterfaceLocale(lcid);
}

std::uint32_t GetCurrentLocale() { return g_currentLocale; }

void SetCurrentLocale(std::uint32_t lcid) { g_currentLocale = lcid; }

std::string GetLocaleText(std::uint32_t type) { return GetLocaleTextFor(type, g_currentLocale); }

std::string GetLocaleTextFor(std::uint32_t type, std::uint32_t lcid) {
  std::string text = PlatformLocaleText(lcid, type);
  if (text.size() > kLocaleTextLimit) text.resize(kLocaleTextLimit);
  return text;
}
