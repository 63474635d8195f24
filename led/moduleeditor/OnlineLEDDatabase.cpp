#include "led/moduleeditor/OnlineLEDDatabase.h"

#include "core/FormatText.h"
#include "core/logs/LogFile.h"
#include "document/web/ProgressLink.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDDensityDB.h"
#include "led/database/LEDModules.h"
#include "led/modules/LEDModuleDrawing.h"
#include "led/modules/OnlineModuleDrawings.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"
#include "services/resources/ResourceStrings.h"
#include "services/settings/GlobalSettings.h"

namespace {

constexpr unsigned kStrDownloading = 50054;
constexpr unsigned kStrModuleDrawings = 50052;

// The close of every download: the module list's last used module kept in
// the settings, and the module database written back as its brands' XML
// files unless the setting asks the database to stay as read. The module
// drawing cache is not emptied: placed modules link its drawings, which the
// drawings step has read again in place.
void FinishDownload() {
  CLEDModules& modules = GetLEDModules();
  modules.SaveLastUsedSettings();
  if (Globals.UseXMLModuleDB) {
    AppendToLog(kLEDUpdateLog, "g_LEDModules.WriteXML()");
    modules.SaveDatabase("");
  }
}

}  // namespace

int GetOnlineLEDDatabase(const std::string& brand, const char* user, const char* password,
                         int flags) {
  const bool withUser = user && *user;
  const char* userName = withUser ? user : nullptr;
  const char* word = withUser ? (password ? password : "") : nullptr;
  int parts = 0;
  AppendToLog(kLEDUpdateLog, FormatTemp("GetOnlineLEDDatabase(%s): flags %d%s", brand.c_str(),
                                        flags, withUser ? ", development data" : ""));
  if (flags & kOnlinePowerSupplies) {
    const int brands = withUser ? GetLEDPowerSupplyDB().LoadFromWebForUser(user, word)
                                : GetLEDPowerSupplyDB().LoadFromWeb_Prod_All();
    if (brands > 0) ++parts;
  }
  if (flags & kOnlineModules) {
    int count = 0;
    GetLEDModules().LoadBrandFromWebXML(brand, userName, word, &count, !brand.empty());
    if (count > 0) ++parts;
  }
  if (flags & kOnlineModuleDrawings) {
    // "-" stands for every brand.
    const std::string drawingsBrand = brand == "-" ? std::string() : brand;
    AppendToLog(kLEDUpdateLog,
                FormatTemp("GetOnlineModuleDrawings(%s)", drawingsBrand.c_str()));
    if (GetOnlineModuleDrawings(nullptr, userName, word, drawingsBrand) > 0) ++parts;
    ReloadModuleDrawings();
  }
  if (flags & kOnlineDensity) {
    CLEDDensityDB& density = GetLEDDensityDB();
    if (density.LoadFromWeb(brand, userName, word) > 0) {
      std::string errors;
      density.SaveDensityGuide(&errors);
      ++parts;
    }
  }
  FinishDownload();
  return parts;
}

int GetAllProductionLEDDatabase(HWND owner, int flags) {
  AppendToLog(kLEDUpdateLog, FormatTemp("\nGetOnlineLEDDatabase(): all production, flags %d", flags));
  const auto brands = static_cast<int>(LEDBrandTable().size());
  CProgressLink progress(owner, GetResString(kStrDownloading), 3 * brands);
  int parts = 0;
  int working = flags;
  if (working & kOnlineModules) {
    // One dump holds every brand's file; the database is then read again
    // from the files.
    if (GetLEDModules().LoadAllProductionFromWebXML(&progress) > 0) ++parts;
    GetLEDModules().LoadDatabase();
    working &= ~kOnlineModules;
  }
  CLEDModules::EnsureModulesFolder();
  progress.SetRange(brands);
  for (int i = 0; i < brands; ++i) progress.StepIt();
  if (working & kOnlinePowerSupplies) {
    AppendToLog(kLEDUpdateLog, "Power Supplies:  LoadFromWeb_Prod_All()");
    CLEDPowerSupplyDB& supplies = GetLEDPowerSupplyDB();
    if (supplies.LoadFromWeb_Prod_All() > 0) ++parts;
    supplies.SaveAll();
  }
  if (working & kOnlineDensity) {
    AppendToLog(kLEDUpdateLog, "Density DB: LoadFromWeb(-)");
    CLEDDensityDB& density = GetLEDDensityDB();
    if (density.LoadFromWebM({"-"}, nullptr, nullptr) > 0) {
      std::string errors;
      density.SaveDensityGuide(&errors);
      ++parts;
    }
  }
  if (working & kOnlineModuleDrawings) {
    progress.SetStage(GetResString(kStrModuleDrawings));
    AppendToLog(kLEDUpdateLog, "GetOnlineModuleDrawings(-)");
    if (GetOnlineModuleDrawings(&progress, nullptr, nullptr, std::string()) > 0) ++parts;
    ReloadModuleDrawings();
  }
  FinishDownload();
  progress.Close();
  return parts;
}
