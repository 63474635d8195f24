/*
 * Turns the user-interface language and the display units into the file names of the LED report,
 * and tests whether a workbook is on disk. The language is reduced to one of three suffixes, and
 * the name functions branch on its first letter. Both configuration names use the same rule, so
 * the binary and the XML file always belong to the same language. The names are worked out anew on
 * each call, so a changed setting takes effect at the next one.
 */
#include "led/excel/LEDExcelFiles.h"

#include <cctype>

#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/files/PathHelpers.h"
#include "core/logs/LogFile.h"

namespace {

// "FR", "DE" or "EN" for the user-interface language.
const char* LanguageSuffix() {
  CLanguageResources& language = TheLanguageResources();
  if (language.IsLanguage("fr")) return "FR";
  if (language.IsLanguage("de")) return "DE";
  return "EN";
}

}  // namespace

const char* GetLEDExcelConfigDatName() {
  const char* suffix = LanguageSuffix();
  if (suffix[0] == 'F') return "LEDXLZUMAL_FR.DAT";
  if (suffix[0] == 'D') return "LEDXLZUMAL_DE.DAT";
  return "LEDXLZUMAL_EN.DAT";
}

const char* GetLEDExcelConfigXmlName() {
  const char* suffix = LanguageSuffix();
  if (suffix[0] == 'F') return "LEDXLZUMAL_FR.xml";
  if (suffix[0] == 'D') return "LEDXLZUMAL_DE.xml";
  return "LEDXLZUMAL_EN.xml";
}

std::string LEDTemplateName(bool metric, const std::string& language) {
  // The language plays no part without metric units: there is a single template for inches.
  if (!metric) return "LEDTemplate.xlsx";
  if (language == "fr") return "LEDTemplateZUMAL_FR.xlsx";
  if (language == "de") return "LEDTemplateZUMAL_DE.xlsx";
  return "LEDTemplateZUMAL_EN.xlsx";
}

std::string GetLEDTemplateFileName() {
  const char* suffix = LanguageSuffix();
  // F, D and E differ, so one letter is enough to get back to the language code that
  // LEDTemplateName expects.
  const std::string language = suffix[0] == 'F' ? "fr" : suffix[0] == 'D' ? "de" : "en";
  const std::string path = GetDataFilePath(LEDTemplateName(Globals.Metric != 0, language).c_str());
  AppendToLog(
      "ledxl.log",
      FormatTemp("GetLEDTemplateFileName(%d): %s", static_cast<int>(Globals.Metric), path.c_str()),
      "at", false);
  return path;
}

bool LEDWorkbookExists(const char* name) {
  if (!name || !name[0]) return false;
  if (FileExists(name)) return true;
  const std::string path = name;
  // Keeps the subtraction below from wrapping around for names shorter than the extension.
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // "Report.XLS" passes the lower-cased test, and "Report.XLSx" is then looked for.
  return end == ".xls" && FileExists((path + "x").c_str());
}
