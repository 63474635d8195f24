#include "core/update/UpdateSettings.h"

#include <cstdint>
#include <vector>

#include "core/ProductQueries.h"
#include "core/crypt/Blowfish.h"
#include "core/crypt/UserKey.h"
#include "core/files/DataFiles.h"
#include "core/logs/Trace.h"
#include "services/settings/SettingsStore2.h"
#include "core/update/UpdateSettingsInternals.h"

using update_settings_internals::kPasswordKey;

namespace {

std::string Setting(const char* key, const char* defaultText) {
  if (!CurrentSettingsStore) return defaultText;
  return CurrentSettingsStore->GetString(key, defaultText);
}

std::string WithoutTrailingSlash(std::string address) {
  while (!address.empty() && address.back() == '/') address.pop_back();
  return address;
}

// The installer's file name; a name that is no plain file name (a folder
// in it, "." or "..") gives the default, so the download stays in the data
// folder.
std::string InstallerName(const char* defaultName) {
  std::string name = Setting("UpdateInstaller", defaultName);
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos)
    return defaultName;
  return name;
}

// The stored password, opened; empty when none is stored or it cannot be
// opened (made by another user, or changed).
std::string StoredPassword() {
  const std::string hex = Setting(kPasswordKey, "");
  if (hex.empty()) return {};
  std::vector<std::uint8_t> sealed, plain;
  if (!ConvertFromHex(hex, sealed) || !OpenWithUserKey(sealed, plain)) {
    TraceMsg("The stored update password cannot be read; none is sent");
    return {};
  }
  return std::string(plain.begin(), plain.end());
}
}  // namespace

bool IsSecureUpdateAddress(const std::string& address) {
  constexpr const char kScheme[] = "https://";
  constexpr std::size_t kSchemeLength = sizeof kScheme - 1;
  if (address.size() <= kSchemeLength) return false;
  for (std::size_t k = 0; k < kSchemeLength; ++k) {
    char c = address[k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kScheme[k]) return false;
  }
  return address[kSchemeLength] != '/';
}

UpdateSettings GetUpdateSettings() {
  UpdateSettings settings;
  if (IsNeonProgram()) {
    settings.host = WithoutTrailingSlash(Setting("UpdateHost", "https://update.lumaform.com"));
    settings.statusUrl = settings.host + "/product/gi.php?t=2";
    const std::string installer = InstallerName("tb65e.exe");
    settings.installerUrl = settings.host + "/product/" + installer;
    settings.installerPath = GetDataFilePath(installer.c_str());
    return settings;
  }
  settings.host = WithoutTrailingSlash(Setting("UpdateBetaHost", "https://beta.lumaform.com"));
  settings.statusUrl = settings.host + "/product/gi.php?t=1";
  const std::string installer = InstallerName("Lumaform-7-update.exe");
  settings.installerUrl = settings.host + "/product/" + installer;
  settings.installerPath = GetDataFilePath(installer.c_str());
  settings.withCredentials = true;
  settings.user = Setting("UpdateUser", "check");
  settings.password = StoredPassword();
  return settings;
}
