// Where the software update looks and with what credentials. Every value is
// a setting of the current store, with the product's default:
//
//   "UpdateBetaHost"   the download host of the LED layout product,
//                      "https://beta.lumaform.com"
//   "UpdateHost"       the download host of the neon-design product,
//                      "https://update.lumaform.com"
//   "UpdateUser"       the user name of the status request, "check"
//   "UpdatePassword"   its password, sealed with this user's secret
//                      (core/crypt/UserKey.h) and stored as hex; none by
//                      default
//   "UpdateInstaller"  the installer's file name in the data folder,
//                      "Lumaform-7-update.exe" (neon: "tb65e.exe")
//
// A host is an address with its scheme ("https://host" or
// "https://host:port"); both requests go over TLS with certificate checks,
// and an address of any other scheme is refused.
#pragma once

#include <string>

struct UpdateSettings {
  std::string statusUrl;     // the status page
  std::string installerUrl;  // the installer download
  bool withCredentials = false;
  std::string user;
  std::string password;       // in the clear, in memory only
  std::string installerPath;  // in the data folder
  std::string host;           // the host setting the addresses were made from
};

// The settings of the product the program presents.
UpdateSettings GetUpdateSettings();

// True when the address begins with "https://" and names a host.
bool IsSecureUpdateAddress(const std::string& address);

// Stores the password sealed; false (nothing stored) when it cannot be
// sealed. An empty password removes it.
// Only the tests call it; defined in tests/support/probes.
bool SetUpdatePassword(const std::string& password);
