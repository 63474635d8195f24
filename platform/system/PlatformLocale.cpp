/*
 * Answers locale questions from a fixed table that pairs a Windows language identifier with a BCP
 * 47 name and an ANSI code page. Find picks the row, and its name then opens a QLocale that
 * supplies separators, currency symbol and English names, while the code page comes from the row
 * itself. PlatformSetUserInterfaceLocale is the one function here that changes shared state, Qt's
 * default locale.
 */
#include "platform/system/PlatformLocale.h"

#include <QLocale>
#include <QString>
#include <array>

namespace {

// Find takes the first row with a matching languageId, so an identifier must appear once. A name
// may repeat: 0x040A and 0x0C0A both give es-ES.
struct KnownLocale {
  std::uint16_t languageId;  // the low 16 bits of the LCID
  const char* name;          // the locale's BCP 47 name
  // Kept in the table because QLocale does not tell a locale's ANSI code page.
  std::uint32_t ansiCodePage;
};

// The locales the program can be set to, by language identifier.
constexpr std::array kLocales = {
    KnownLocale{0x0401, "ar-SA", 1256}, KnownLocale{0x0402, "bg-BG", 1251},
    KnownLocale{0x0403, "ca-ES", 1252}, KnownLocale{0x0404, "zh-TW", 950},
    KnownLocale{0x0405, "cs-CZ", 1250}, KnownLocale{0x0406, "da-DK", 1252},
    KnownLocale{0x0407, "de-DE", 1252}, KnownLocale{0x0408, "el-GR", 1253},
    KnownLocale{0x0409, "en-US", 1252}, KnownLocale{0x040A, "es-ES", 1252},
    KnownLocale{0x040B, "fi-FI", 1252}, KnownLocale{0x040C, "fr-FR", 1252},
    KnownLocale{0x040D, "he-IL", 1255}, KnownLocale{0x040E, "hu-HU", 1250},
    KnownLocale{0x040F, "is-IS", 1252}, KnownLocale{0x0410, "it-IT", 1252},
    KnownLocale{0x0411, "ja-JP", 932},  KnownLocale{0x0412, "ko-KR", 949},
    KnownLocale{0x0413, "nl-NL", 1252}, KnownLocale{0x0414, "nb-NO", 1252},
    KnownLocale{0x0415, "pl-PL", 1250}, KnownLocale{0x0416, "pt-BR", 1252},
    KnownLocale{0x0418, "ro-RO", 1250}, KnownLocale{0x0419, "ru-RU", 1251},
    KnownLocale{0x041A, "hr-HR", 1250}, KnownLocale{0x041B, "sk-SK", 1250},
    KnownLocale{0x041D, "sv-SE", 1252}, KnownLocale{0x041E, "th-TH", 874},
    KnownLocale{0x041F, "tr-TR", 1254}, KnownLocale{0x0422, "uk-UA", 1251},
    KnownLocale{0x0424, "sl-SI", 1250}, KnownLocale{0x0425, "et-EE", 1257},
    KnownLocale{0x0426, "lv-LV", 1257}, KnownLocale{0x0427, "lt-LT", 1257},
    KnownLocale{0x042A, "vi-VN", 1258}, KnownLocale{0x0804, "zh-CN", 936},
    KnownLocale{0x0807, "de-CH", 1252}, KnownLocale{0x0809, "en-GB", 1252},
    KnownLocale{0x080A, "es-MX", 1252}, KnownLocale{0x080C, "fr-BE", 1252},
    KnownLocale{0x0810, "it-CH", 1252}, KnownLocale{0x0813, "nl-BE", 1252},
    KnownLocale{0x0816, "pt-PT", 1252}, KnownLocale{0x0C07, "de-AT", 1252},
    KnownLocale{0x0C09, "en-AU", 1252}, KnownLocale{0x0C0A, "es-ES", 1252},
    KnownLocale{0x0C0C, "fr-CA", 1252}, KnownLocale{0x1009, "en-CA", 1252},
    KnownLocale{0x100C, "fr-CH", 1252}, KnownLocale{0x1409, "en-NZ", 1252},
    KnownLocale{0x1809, "en-IE", 1252}, KnownLocale{0x1C09, "en-ZA", 1252},
    KnownLocale{0x2C0A, "es-AR", 1252},
};

const KnownLocale* Find(std::uint32_t lcid) {
  // Drops the sort order held above the low 16 bits: 0x00010407 becomes 0x0407 and finds de-DE.
  auto languageId = static_cast<std::uint16_t>(lcid & 0xFFFF);
  for (const KnownLocale& known : kLocales)
    if (known.languageId == languageId) return &known;
  return nullptr;
}

}  // namespace

std::string PlatformLocaleText(std::uint32_t lcid, std::uint32_t type) {
  const KnownLocale* known = Find(lcid);
  if (!known) return std::string();
  QLocale locale(QString::fromLatin1(known->name));
  // The flag is cleared because the answer is text either way: 0x20001004 becomes 0x1004, which
  // for 0x0411 gives "932".
  switch (type & ~LOCALE_RETURN_NUMBER) {
    case LOCALE_SDECIMAL:
      return locale.decimalPoint().toStdString();
    case LOCALE_STHOUSAND:
      return locale.groupSeparator().toStdString();
    case LOCALE_SCURRENCY:
      // Asks for the symbol rather than the ISO code, so de-DE gives the euro sign and not "EUR".
      return locale.currencySymbol(QLocale::CurrencySymbol).toStdString();
    case LOCALE_SENGLANGUAGE:
      // languageToString gives the English name whatever the interface language is: de-AT gives
      // "German".
      return QLocale::languageToString(locale.language()).toStdString();
    case LOCALE_SENGCOUNTRYNAME:
      return QLocale::territoryToString(locale.territory()).toStdString();
    case LOCALE_IDEFAULTANSICODEPAGE:
      return std::to_string(known->ansiCodePage);
    default:
      return std::string();
  }
}

void PlatformSetUserInterfaceLocale(std::uint32_t lcid) {
  // The default reaches QLocale objects made without a name from now on; those made earlier keep
  // theirs. The text lookups above name their locale, so they do not change with it.
  if (const KnownLocale* known = Find(lcid))
    QLocale::setDefault(QLocale(QString::fromLatin1(known->name)));
}

std::vector<std::uint32_t> PlatformEnumLocales() {
  std::vector<std::uint32_t> installed;
  for (const KnownLocale& known : kLocales) {
    // A name the locale data does not know falls back to the C locale.
    if (QLocale(QString::fromLatin1(known.name)).language() != QLocale::C)
      installed.push_back(known.languageId);
  }
  return installed;
}
