// The frame of every request to the LED database web service: its base
// address, the public account, the protected settings that hold the access
// word and the data key, the query form of brand names and the file names a
// download may create.
//
// Settings of the current store, with the installation's defaults:
//
//   "LEDDatabaseServerURL"   the base address, "https://leddb.lumaform.com";
//                            only an "https://" address is used (another
//                            gives the default), a trailing "/" is dropped
//   "LEDDatabaseUser"        the public account's user name, "dump"
//   "LEDDatabaseAccessWord"  its access word, sealed with this user's
//                            secret (core/crypt/UserKey.h) and stored as
//                            hex; the installation's word when not set
//   "LEDDataKey"             the 20-character key of the protected data
//                            form (LEDDataCipher.h), sealed the same way
//
// The access word and the key are never logged or shown: the request log
// names the address only.
#pragma once

#include <string>
#include <vector>

constexpr const char* kLEDServerURLSetting = "LEDDatabaseServerURL";
constexpr const char* kLEDServerURLDefault = "https://leddb.lumaform.com";
constexpr const char* kLEDDumpUserSetting = "LEDDatabaseUser";
constexpr const char* kLEDDumpUserDefault = "dump";
constexpr const char* kLEDAccessWordSetting = "LEDDatabaseAccessWord";
// The log of the module and power-supply downloads.
constexpr const char* kLEDUpdateLog = "update-led-database.log";

// Fills and returns the base address.
std::string& GetLEDDatabaseServerURL(std::string& url);
std::string GetLEDDatabaseServerURL();
// The public account.
std::string GetLEDDatabaseUser();
// The supplier account the module editor stores: "ModuleEditorUsername"
// and "ModuleEditorPassword" (kept in the protected form of the module
// data, deciphered and trimmed here); both empty when none is stored.
void GetModuleEditorLogin(std::string& user, std::string& password);
std::string GetLEDDatabaseAccessWord();
// Stores the access word (the key) sealed; an empty text goes back to the
// installation's value. False when it cannot be sealed (nothing stored).
// Only the tests call it; defined in tests/support/probes.
bool SetLEDDatabaseAccessWord(const std::string& word);
// Only the tests call it; defined in tests/support/probes.
bool SetLEDDataKey(const std::string& key);
// The data key of the protected form.
std::string GetLEDDataKey();
// The password of the edition's shipped data files (setting
// "EditionFilePassword", sealed the same way; the installation's value
// when not set). Never logged or shown.
constexpr const char* kEditionFilePasswordSetting = "EditionFilePassword";
std::string GetEditionFilePassword();

// A brand name as a query value: every blank becomes "_" and every "&"
// "__amp__", as the service expects, and every other byte outside
// letters, digits, "-", ".", "_" and "~" is percent-encoded.
std::string EncodeBrandForQuery(const std::string& brand);

// A name that a download may create inside its folder: not empty, no
// folder separator, no drive, not "." or "..", no ".." anywhere and no
// control character.
bool IsPlainDownloadFileName(const std::string& name);

// One file of a bulk download: the name its marker line gives (a trailing
// carriage return dropped) and the lines up to the next marker line.
struct LEDDownloadSection {
  std::string name;
  std::vector<std::string> lines;
};
// The sections of a bulk download whose marker lines begin with the marker
// ("# File: " for the module dump, "File: " for the power-supply dump).
// Lines before the first marker line belong to no section.
std::vector<LEDDownloadSection> SplitLEDDownload(const std::vector<std::string>& lines,
                                                 const std::string& marker);
// Writes the lines, each followed by a line feed, to the path through a
// temporary file renamed over it, so that a failed write leaves the old
// file. False with the system's error text when it cannot be written.
bool WriteLEDDownloadFile(const std::string& path, const std::vector<std::string>& lines,
                          std::string& error);
