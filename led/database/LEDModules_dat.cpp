// The legacy module files of the brands and their conversion into supplier
// files. A legacy file is deciphered in memory, never into a file, and its
// password comes from the settings and goes nowhere else.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppMessageBox.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "core/crypt/FileCrypt.h"
#include "core/files/DataFiles.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/files/PlatformFiles.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The shared setting's name. GetBrandDATPassword also builds the per-brand name from it, for
// example "LEDModules.DATPassword.OSRAM".
constexpr const char* kPasswordSetting = "LEDModules.DATPassword";
constexpr const char* kConvertPrefix = "CONVERT_";
// A record line of 25 fields still passes; one of 26 refuses the whole text.
constexpr int kMostFields = 25;

// A whole line of an optional sign and digits.
bool ReadWhole(const std::string& line, long long& value) {
  // "-12" gives -12, while an empty line, a lone sign or "12a" is refused and leaves value
  // unchanged. At most 9 digits are taken, so the result fits an int and the later cast of the
  // version loses nothing.
  std::size_t at = 0;
  if (at < line.size() && (line[at] == '-' || line[at] == '+')) ++at;
  if (at == line.size() || line.size() - at > 9) return false;
  for (std::size_t i = at; i < line.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return false;
  value = std::strtoll(line.c_str(), nullptr, 10);
  return true;
}

bool NextLine(std::istringstream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  // The text comes from memory with its line ends as stored. The version line is not stripped
  // before its digits are checked, so "V2\r" would be refused if the carriage return stayed.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

void Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
}

}  // namespace

bool CLEDModules::ReadDATText(const std::string& text, std::string* why) {
  // The whole text is searched, so a NUL after the last counted record refuses it too.
  if (text.find('\0') != std::string::npos) {
    Refuse(why, "not a module file");
    return false;
  }
  std::istringstream in(text);
  std::string line;
  long long version = 0, unused = 0, count = 0;
  // "V2" gives version 2. A lone "V" is too short, and "V-1" reads as a number but fails the test
  // for a negative version.
  if (!NextLine(in, line) || line.size() < 2 || line[0] != 'V' ||
      !ReadWhole(line.substr(1), version) || version < 0) {
    Refuse(why, "no version line");
    return false;
  }
  // The number only has to be there and be whole; its value is not used.
  if (!NextLine(in, line) || !ReadWhole(StrippedText(line), unused)) {
    Refuse(why, "no header number");
    return false;
  }
  if (version >= 2 && (!NextLine(in, line) || !ReadWhole(StrippedText(line), count) || count < 0)) {
    Refuse(why, "no record count");
    return false;
  }
  // Every record line is checked before any module is kept, so a text
  // that is no module file adds nothing.
  std::vector<CLEDModule> read;
  std::string rest;
  // The count is tested first, so lines after the last wanted record are not looked at. A line
  // that ReadDATRecord refuses does not count: with a count of 3, a refused line lets a fourth be
  // read. Running out of lines early is no error.
  while (static_cast<long long>(read.size()) < count && NextLine(in, line)) {
    std::vector<std::string> fields;
    // The split serves only to count the fields. ReadDATRecord gets the unsplit line in a stream
    // of its own, so it cannot read on into the next record.
    SplitString(fields, line.c_str(), "|", false);
    if (fields.size() > static_cast<std::size_t>(kMostFields)) {
      Refuse(why, "a record line of too many fields");
      return false;
    }
    std::istringstream one(line);
    CLEDModule module;
    if (module.ReadDATRecord(one, static_cast<int>(version))) read.push_back(std::move(module));
  }
  for (const CLEDModule& module : read) Add(module);
  return true;
}

bool CLEDModules::ReadDATFile(const std::string& path, std::string* why) {
  std::string text;
  if (!PlatformReadFile(path, text)) {
    Refuse(why, "cannot be read");
    return false;
  }
  return ReadDATText(text, why);
}

void CLEDModules::GetEnabledBrands(std::vector<LEDBrandRow>& brands) {
  brands = LEDBrandTable();
}

std::string CLEDModules::GetBrandDATPath(const std::string& brand) {
  // A code matches in any case, a name only exactly.
  for (const LEDBrandRow& row : LEDBrandTable())
    if (EqualsNoCase(brand, row.code) || brand == row.name)
      return GetDataFilePath((std::string("LED\\MOD\\") + row.code + ".DAT").c_str());
  return std::string();
}

std::string CLEDModules::GetBrandDATPassword(const std::string& code) {
  if (!CurrentSettingsStore) return std::string();
  // The brand's own password wins; an empty one counts as unset and falls back to the shared
  // setting.
  const std::string own =
      CurrentSettingsStore->GetString((std::string(kPasswordSetting) + "." + code).c_str(), "");
  return own.empty() ? CurrentSettingsStore->GetString(kPasswordSetting, "") : own;
}

int CLEDModules::ConvertDATFiles() {
  std::vector<LEDBrandRow> brands;
  GetEnabledBrands(brands);
  clear();
  std::vector<std::string> withoutPassword, unread;
  for (const LEDBrandRow& brand : brands) {
    const std::string path = GetBrandDATPath(brand.code);
    std::error_code ec;
    // A brand without a legacy file is passed over and not named in the closing message.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) continue;
    const std::string password = GetBrandDATPassword(brand.code);
    if (password.empty()) {
      withoutPassword.push_back(brand.code);
      continue;
    }
    std::string text;
    std::string why;
    if (!PlatformReadFile(path, text)) {
      unread.push_back(std::filesystem::path(path).filename().string() + " (cannot be read)");
      continue;
    }
    // RC4 cannot tell a wrong password: the reader's checks of the text
    // refuse what it gives instead.
    CFileCrypt::CryptBufferRC4(reinterpret_cast<std::uint8_t*>(text.data()), text.size(),
                               password.c_str(), false);
    if (!ReadDATText(text, &why))
      unread.push_back(std::filesystem::path(path).filename().string() + " (" + why + ")");
    // The deciphered text is not kept beyond the read.
    std::fill(text.begin(), text.end(), '\0');
  }
  std::error_code ec;
  // Errors here are not reported by themselves; a file that could not be written is just missing
  // from the count below.
  std::filesystem::create_directories(GetDataFilePath("CONVERT_LED"), ec);
  const std::string folder = GetDataFilePath("CONVERT_LED\\Modules");
  std::filesystem::create_directories(folder, ec);
  // The answer of SaveDatabase is a number of brand codes, not of files, so the files are counted
  // separately.
  SaveDatabase(kConvertPrefix);
  int written = 0;
  std::vector<std::string> codes;
  GetBrandList(codes);
  for (const std::string& code : codes) {
    const std::string file = GetBrandXMLPath(code, kConvertPrefix);
    // Rows are counted by the brand's name, such as "GE Lighting Solutions" for the code
    // GELIGHTING. Requiring rows keeps a file left by an earlier conversion from being counted for
    // a brand that has none now.
    if (CountBrandModules(GetBrandDisplayName(code)) > 0 && !file.empty() &&
        std::filesystem::is_regular_file(file, ec))
      ++written;
  }
  std::string message =
      FormatTemp(TranslateText("%d files converted to XML at %s"), written, folder.c_str());
  if (!withoutPassword.empty()) {
    message += std::string("\n\n") + TranslateText("Skipped, no password is set for:");
    for (const std::string& code : withoutPassword) message += " " + code;
  }
  if (!unread.empty()) {
    message += std::string("\n\n") +
               TranslateText("Not read (a wrong password, or no module file):");
    for (const std::string& name : unread) message += "\n" + name;
  }
  AppMessageBox(message.c_str(), nullptr, MB_OK | MB_ICONWARNING);
  return written;
}
