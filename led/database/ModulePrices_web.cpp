// The download of one supplier's module prices.
#include "core/AppMessageBox.h"
#include "document/web/WebRequests.h"
#include "led/database/LEDDatabaseService.h"
#include "led/database/LEDModules.h"
#include "led/database/ModulePrices.h"
#include "platform/dialogs/MessageBox.h"
#include "services/resources/ResourceStrings.h"

namespace {

constexpr unsigned kTextPricingLoadError = 50224;

}  // namespace

bool CModulePrices::LoadPricesFromWeb(const std::string& supplierCode) {
  EnsureLoaded();
  const std::string url =
      GetLEDDatabaseServerURL() + "/pricing/module/" + supplierCode + ".xml";
  std::string body;
  int status = 0;
  GetWebResponse(body, url, status, false, GetLEDDatabaseUser().c_str(),
                 GetLEDDatabaseAccessWord().c_str(), nullptr, true);
  // The answer is read apart first: the supplier's old records go only
  // once the new ones are in hand.
  CModulePrices fresh;
  if (status != 200 || body.empty() || !fresh.ReadText(body)) {
    AppMessageBox(GetResString(kTextPricingLoadError), nullptr, MB_ICONWARNING);
    return false;
  }
  RemoveBrand(BrandNameFromKey(supplierCode));
  Records.insert(Records.end(), fresh.Records.begin(), fresh.Records.end());
  SavePrices();
  return true;
}
