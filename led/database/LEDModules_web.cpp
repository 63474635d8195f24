// The module downloads from the LED database web service: one brand (or a
// user's development modules) into the database, and every production
// brand file into the data folder.
#include <string>
#include <vector>

#include "services/resources/ResourceStrings.h"
#include "core/AppMessageBox.h"
#include "core/files/DataFiles.h"
#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "document/web/ProgressLink.h"
#include "document/web/WebLineProgress.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "platform/dialogs/MessageBox.h"

int CLEDModules::LoadBrandFromWebXML(const std::string& brand, const char* user,
                                     const char* password, int* count, bool filterBrand) {
  AppendToLog(kLEDUpdateLog, FormatTemp("LoadBrandFromWebXML(%s)", brand.c_str()), "at");
  const std::string query = EncodeBrandForQuery(brand);
  const bool personal = user && *user;
  std::string url = GetLEDDatabaseServerURL();
  if (personal)
    url += "/dump_dev_xml.php?&pp=0&Brand=" + (filterBrand ? query : std::string());
  else
    url += "/dump_xml.php?&Brand=" + query + "&pp=0";
  const std::string dumpUser = GetLEDDatabaseUser();
  const std::string accessWord = GetLEDDatabaseAccessWord();
  std::string body;
  int status = 0;
  GetWebResponse(body, url, status, false, personal ? user : dumpUser.c_str(),
                 personal ? (password ? password : "") : accessWord.c_str(), nullptr, true);
  AppendToLog(kLEDUpdateLog,
              FormatTemp("LoadBrandFromWebXML(%s): return code %d", brand.c_str(), status), "at");
  // A failed request gives a text that is no module document: the loader
  // asks about it and keeps the brand's rows.
  const int loaded = LoadModulesFromXML(body, brand, false);
  AppendToLog(kLEDUpdateLog,
              FormatTemp("LoadBrandFromWebXML(%s): modules loaded: %d", brand.c_str(), loaded),
              "at");
  if (count) *count = loaded;
  return loaded;
}

int CLEDModules::LoadAllProductionFromWebXML(CProgressLink* progress) {
  if (progress && progress->SetStage("Module Definitions...")) return 0;
  std::vector<std::string> lines;
  CWebLineProgress lineProgress(progress);
  const std::string url = GetLEDDatabaseServerURL() + "/dump_xml_all.php?pp=0";
  const int received = GetWebResponseLines(lines, url, GetLEDDatabaseUser().c_str(),
                                           GetLEDDatabaseAccessWord().c_str(), true, &lineProgress,
                                           true, true, false, nullptr);
  AppendToLog(kLEDUpdateLog, "LoadAllProductionFromWebXML: begin", "at");
  int written = 0;
  // A cancelled or failed request has been told to the user; whatever
  // lines came before it are not written.
  if (received > 0) {
    EnsureModulesFolder();
    const std::string folder = GetDataFilePath("LED\\Modules");
    for (const LEDDownloadSection& section : SplitLEDDownload(lines, "# File: ")) {
      const char* name = section.name.c_str();
      AppendToLog("loadprodleds.log", FormatTemp("LoadAllProductionFromWebXML: %s", name), "at");
      AppendToLog(kLEDUpdateLog, FormatTemp("LoadAllProductionFromWebXML: %s", name), "at");
      if (!IsPlainDownloadFileName(section.name)) {
        AppendToLog(kLEDUpdateLog, FormatTemp("LoadAllProductionFromWebXML: skipped: %s", name),
                    "at");
        continue;
      }
      const std::string path = folder + "/" + section.name;
      AppendToLog("loadprodleds.log",
                  FormatTemp("LoadAllProductionFromWebXML: writing: %s", path.c_str()), "at");
      std::string error;
      if (!WriteLEDDownloadFile(path, section.lines, error)) {
        AppendToLog(kLEDUpdateLog,
                    FormatTemp("LoadAllProductionFromWebXML: Failed: %s", error.c_str()), "at");
        AppMessageBox(FormatResString(16002, name), nullptr, MB_ICONWARNING);
        break;
      }
      ++written;
    }
  }
  AppendToLog(kLEDUpdateLog, "LoadAllProductionFromWebXML: end", "at");
  return written;
}
