#include "led/database/LEDDatabaseService.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "core/crypt/Blowfish.h"
#include "core/crypt/UserKey.h"
#include "core/StringHelpers.h"
#include "core/logs/Trace.h"
#include "led/database/LEDDataCipher.h"
#include "services/settings/SettingsStore2.h"

namespace {

// The public account's access word of the installation.
constexpr const char* kAccessWordDefault = "Lf7dump2Kq9";

std::string Setting(const char* key, const char* defaultText) {
  return CurrentSettingsStore ? CurrentSettingsStore->GetString(key, defaultText)
                              : std::string(defaultText);
}

// The sealed value of the setting, or the default when none is stored or
// it cannot be opened (by another user, or changed).
std::string SealedSetting(const char* key, const char* defaultText) {
  const std::string hex = Setting(key, "");
  if (hex.empty()) return defaultText;
  std::vector<std::uint8_t> sealed, plain;
  if (!ConvertFromHex(hex, sealed) || !OpenWithUserKey(sealed, plain)) {
    TraceMsg("The protected setting %s cannot be read; the installation's value is used", key);
    return defaultText;
  }
  return std::string(plain.begin(), plain.end());
}

bool StartsWithHttps(const std::string& url) {
  static const std::string scheme = "https://";
  if (url.size() <= scheme.size()) return false;
  for (std::size_t k = 0; k < scheme.size(); ++k)
    if (std::tolower(static_cast<unsigned char>(url[k])) != scheme[k]) return false;
  return url[scheme.size()] != '/';
}

}  // namespace

std::string& GetLEDDatabaseServerURL(std::string& url) {
  url = Setting(kLEDServerURLSetting, kLEDServerURLDefault);
  if (!StartsWithHttps(url)) url = kLEDServerURLDefault;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

std::string GetLEDDatabaseServerURL() {
  std::string url;
  return GetLEDDatabaseServerURL(url);
}

std::string GetLEDDatabaseUser() { return Setting(kLEDDumpUserSetting, kLEDDumpUserDefault); }

std::string GetLEDDatabaseAccessWord() {
  return SealedSetting(kLEDAccessWordSetting, kAccessWordDefault);
}

std::string GetLEDDataKey() { return SealedSetting(kLEDDataKeySetting, kLEDDataKeyDefault); }

std::string GetEditionFilePassword() {
  // The installation's password of the shipped edition files.
  static const char* const kDefault = "TPN39Hr62%7015c8v413";
  return SealedSetting(kEditionFilePasswordSetting, kDefault);
}

std::string EncodeBrandForQuery(const std::string& brand) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : brand) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out += '_';
    } else if (c == '&') {
      out += "__amp__";
    } else if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

bool IsPlainDownloadFileName(const std::string& name) {
  if (name.empty() || name == "." || name.find("..") != std::string::npos) return false;
  for (char ch : name) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

std::vector<LEDDownloadSection> SplitLEDDownload(const std::vector<std::string>& lines,
                                                 const std::string& marker) {
  std::vector<LEDDownloadSection> sections;
  for (const std::string& line : lines) {
    std::string text = line;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (text.compare(0, marker.size(), marker) == 0) {
      sections.push_back({text.substr(marker.size()), {}});
    } else if (!sections.empty()) {
      sections.back().lines.push_back(std::move(text));
    }
  }
  return sections;
}

bool WriteLEDDownloadFile(const std::string& path, const std::vector<std::string>& lines,
                          std::string& error) {
  const std::string temporary = path + ".download";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = std::strerror(errno);
      return false;
    }
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
      error = std::strerror(errno);
      out.close();
      std::remove(temporary.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    error = ec.message();
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

void GetModuleEditorLogin(std::string& user, std::string& password) {
  user.clear();
  password.clear();
  if (!CurrentSettingsStore) return;
  user = CurrentSettingsStore->GetString("ModuleEditorUsername", "");
  const std::string stored = CurrentSettingsStore->GetString("ModuleEditorPassword", "");
  if (!stored.empty()) password = StrippedText(DecryptDownloadedLEDData(stored));
}
