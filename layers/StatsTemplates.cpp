/*
 * Builds the settings keys of the two statistics templates and moves their texts between UTF-8 in
 * the program and Windows-1252 in the store. The key is worked out anew on each call from the
 * current language and Globals.Metric, so a change of either switches to another stored text.
 * Reading and writing both need CurrentSettingsStore to be set.
 */
#include "layers/StatsTemplates.h"

#include "services/settings/GlobalSettings.h"
#include "services/resources/LanguageResources.h"
#include "services/settings/SettingsStore2.h"
#include "platform/files/TextEncoding.h"

namespace {

// For a language code "xx" and the prefix "LetterStatsTemplate-" this gives
// "LetterStatsTemplate-xx-M" with metric on and "LetterStatsTemplate-xx-I" with it off.
std::string KeyOf(const char* prefix) {
  std::string key = prefix;
  key += GetLanguageCode();
  key += Globals.Metric != 0 ? "-M" : "-I";
  return key;
}

// The default passes through the same conversion as a stored text, so it must be in Windows-1252
// too, not UTF-8.
std::string Read(const std::string& key, const char* defaultText) {
  return Cp1252ToUtf8(CurrentSettingsStore->GetString(key.c_str(), defaultText));
}

// Hands back the UTF-8 text it was given, not a re-reading of the stored bytes.
std::string Write(const std::string& key, const std::string& text) {
  std::string bytes;
  Utf8ToCp1252(text, bytes);
  CurrentSettingsStore->SetString(key.c_str(), bytes.c_str());
  return text;
}

}  // namespace

std::string LetterStatsTemplateKey() { return KeyOf("LetterStatsTemplate-"); }

std::string TotalsStatsTemplateKey() { return KeyOf("TotalsStatsTemplate-"); }

// A hex escape takes in every hex digit that follows it, so the character right after \xB2 must
// not be 0-9 or a-f.
const char* DefaultLetterStatsTemplate(bool metric) {
  return metric ? "$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w\r\n$MODS_SQ_METER mod/m\xB2\r\n"
                  "$AREA_SQ_METER m\xB2\r\n$PERIMETER_METERS perim m"
                : "$LETTER\r\n$MOD_COUNT mods\r\n$WATTS w\r\n$MODS_SQ_FT mod/ft\xB2\r\n"
                  "$AREA_SQ_FEET sq ft\r\n$PERIMETER_FEET perim ft";
}

const char* DefaultTotalsStatsTemplate(bool metric) {
  return metric ? "$TOTAL_MODULES_NAME\r\n$TOTAL_MODULES\r\n$TOTAL_WATTS\r\n"
                  "$TOTAL_AREA_SQ_METERS m\xB2\r\n$TOTAL_PERIMETER_METERS perim m"
                : "$TOTAL_MODULES_NAME\r\n$TOTAL_MODULES\r\n$TOTAL_WATTS\r\n"
                  "$TOTAL_AREA_SQ_FEET sq ft\r\n$TOTAL_PERIMETER_FEET perim ft";
}

std::string GetLetterStatsTemplate() {
  return Read(LetterStatsTemplateKey(), DefaultLetterStatsTemplate(Globals.Metric != 0));
}

std::string GetTotalsStatsTemplate() {
  return Read(TotalsStatsTemplateKey(), DefaultTotalsStatsTemplate(Globals.Metric != 0));
}

std::string SetLetterStatsTemplate(const std::string& text) {
  return Write(LetterStatsTemplateKey(), text);
}

std::string SetTotalsStatsTemplate(const std::string& text) {
  return Write(TotalsStatsTemplateKey(), text);
}

void StoreStatsTemplates(const std::string& letterText, const std::string& totalsText) {
  Globals.LetterStatsTemplate = SetLetterStatsTemplate(letterText);
  Globals.TotalsStatsTemplate = SetTotalsStatsTemplate(totalsText);
}
