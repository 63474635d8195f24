// The power-supply downloads from the LED database web service: one
// brand's list, every production brand file, a user's own brand and a
// brand's prices.
#include <vector>

#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "core/logs/LogTab.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDatabaseService.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "platform/dialogs/MessageBox.h"

namespace {

// One GET in text mode over TLS; the body on status 200, else "".
std::string Request(const std::string& url, const std::string& user, const std::string& password) {
  std::string body;
  int status = 0;
  GetWebResponse(body, url, status, false, user.c_str(), password.c_str(), nullptr, true);
  return status == 200 ? body : std::string();
}

// The records of one brand's list as the service gives them. The
// development address takes its keys after one "?".
std::vector<CLEDPowerSupply> DownloadBrandList(const std::string& brand, const std::string& user,
                                               const std::string& password) {
  std::string url = GetLEDDatabaseServerURL();
  url += user.empty() ? "/dump_ps_xml.php" : "/dump_ps_dev_xml.php";
  if (!brand.empty()) url += "?Brand=" + EncodeBrandForQuery(brand);
  const bool personal = !user.empty();
  const std::string body = Request(url, personal ? user : GetLEDDatabaseUser(),
                                   personal ? password : GetLEDDatabaseAccessWord());
  std::vector<CLEDPowerSupply> read;
  ReadPowerSupplyBrandFile(body, read);
  return read;
}

}  // namespace

int CLEDPowerSupplyBrand::LoadFromWeb(bool clear, const std::string& brand, const std::string& user,
                                      const std::string& password) {
  const std::vector<CLEDPowerSupply> read = DownloadBrandList(brand, user, password);
  // The old records go only once the new list has parsed and holds any.
  if (read.empty()) return static_cast<int>(size());
  if (clear) this->clear();
  insert(end(), read.begin(), read.end());
  return static_cast<int>(size());
}

int CLEDPowerSupplyDB::LoadFromWeb_Prod_All() {
  const std::string url = GetLEDDatabaseServerURL() + "/dump_ps_all_xml.php";
  std::vector<std::string> lines;
  int status = 0;
  const int count = GetWebResponseLines(lines, url, GetLEDDatabaseUser().c_str(),
                                        GetLEDDatabaseAccessWord().c_str(), true, nullptr, true,
                                        false, false, &status);
  AppendToLog(kLEDUpdateLog,
              FormatTemp("CLEDPowerSupplyDB::LoadFromWeb_Prod_All(): %s, return code %d",
                         url.c_str(), status),
              "at");
  if (count > 0) {
    for (const LEDDownloadSection& section : SplitLEDDownload(lines, "File: ")) {
      if (!IsPlainDownloadFileName(section.name)) {
        AppendToLog(kLEDUpdateLog,
                    FormatTemp("LoadFromWeb_Prod_All: skipped: %s", section.name.c_str()), "at");
        continue;
      }
      const std::string path = CLEDPowerSupplyBrand::BrandFolderPath() + "/" + section.name;
      std::string error;
      if (!WriteLEDDownloadFile(path, section.lines, error))
        AppendToLog(kLEDUpdateLog,
                    FormatTemp("LoadFromWeb_Prod_All: Failed: %s: %s", path.c_str(), error.c_str()),
                    "at");
    }
  }
  // The brand lists are replaced only from the files, which are there
  // whether or not this download wrote any.
  ReloadFromFolder();
  return GetBrandCount();
}

int CLEDPowerSupplyDB::LoadFromWebForUser(const std::string& user, const std::string& password) {
  std::vector<std::string> lines;
  const std::string url = GetLEDDatabaseServerURL() + "/mapuser.php";
  if (GetWebResponseLines(lines, url, user.c_str(), password.c_str(), true, nullptr, true, false,
                          false, nullptr) > 0) {
    std::string brandName = lines.front();
    if (!brandName.empty() && brandName.back() == '\r') brandName.pop_back();
    CLEDPowerSupplyBrand brand(brandName);
    const std::vector<CLEDPowerSupply> read = DownloadBrandList(brandName, user, password);
    if (!read.empty()) {
      brand.assign(read.begin(), read.end());
      LogTabPrintf("PS Data Retrieved: %s\r\n", brandName.c_str());
      brand.SaveXML();
    }
  }
  return GetBrandCount();
}

bool CLEDPowerSupplyDB::LoadPricingFromWeb(const std::string& code) {
  EnsureLoaded();
  CLEDPowerSupplyBrand* brand = FindBrand(PowerSupplyBrandName(code));
  std::string body;
  if (brand)
    body = Request(GetLEDDatabaseServerURL() + "/pricing/ps/" + code + ".xml", GetLEDDatabaseUser(),
                   GetLEDDatabaseAccessWord());
  if (!brand || body.empty()) {
    AppMessageBox(GetResString(50224), nullptr, MB_ICONWARNING);
    return false;
  }
  ReadPowerSupplyPricingFile(body, *brand);
  brand->SavePricingXML();
  return true;
}
