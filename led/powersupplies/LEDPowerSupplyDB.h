// The power-supply database: one list of power supplies a brand, in the
// order their brand files were found (sorted by name), for the whole
// program (GetLEDPowerSupplyDB). Filled from the folder "LED\PS" on first
// use, refreshed from the LED database web service.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "led/powersupplies/LEDPowerSupplyBrand.h"

class CLEDPowerSupplyDB {
 public:
  // Brand lists of every "*.xml" file of "LED\PS" whose base name is
  // "generic" or a brand table code ("ge" for "gelighting"); other files
  // are skipped. No file at all leaves the database as it was. Answers the
  // brand count.
  int ReloadFromFolder();
  // ReloadFromFolder when it holds no brand; answers the brand count.
  int EnsureLoaded();
  int GetBrandCount() const { return static_cast<int>(brands_.size()); }
  // Only the tests call it; defined in tests/support/probes.
  CLEDPowerSupplyBrand* GetBrand(int index);

  // The first list whose name is the display name (exact), or, when the
  // name is not a brand of the table, the first list named "Generic"
  // (case ignored), whichever comes first.
  CLEDPowerSupplyBrand* FindBrand(const std::string& displayName);
  // EnsureLoaded, then the Price of the record of that Name (exact) in the
  // record's brand; 0 when there is none.
  float GetPrice(const CLEDPowerSupply& record);
  // The same look-up, setting the price; false when not found.
  bool SetPrice(const CLEDPowerSupply& record, float price);
  // A record's Price of 0 becomes GetPrice.
  void FillMissingPrice(CLEDPowerSupply& record);
  // Copies of the brand's records into the list (emptied first) when the
  // brand is found; answers the list's count.
  int CopyBrand(const std::string& displayName, CLEDPowerSupplyBrand& list);
  // A brand list of that name made (reading the brand's files when they
  // exist) and added at the end; answers it.
  CLEDPowerSupplyBrand* AddBrand(const std::string& displayName);
  // Every brand writes its pricing file.
  void SaveAllPricing();
  // The pricing path of the list named exactly so, else "".
  std::string GetPricingPath(const std::string& displayName);
  // The pricing file of the brand of the code, whole; "" when missing.
  std::string ReadPricingText(const std::string& code);

  // Downloads (LEDPowerSupplyDB_web.cpp).
  // "/dump_ps_all_xml.php" with the public account: each "File: <name>"
  // line starts "LED\PS\<name>" when the name is a plain file name (others
  // are logged and their lines dropped); lines before the first go
  // nowhere. A section's file is written whole once its section ends, so a
  // failed download leaves every file as it was. Then ReloadFromFolder;
  // answers the brand count.
  int LoadFromWeb_Prod_All();
  // "/mapuser.php" with the user's account names the user's brand, whose
  // development list is downloaded and, when it gave records, saved.
  // Answers the brand count.
  int LoadFromWebForUser(const std::string& user, const std::string& password);
  // "/pricing/ps/<code>.xml" prices the brand's list, which then writes its
  // pricing file; false (with the message 50224) for no brand or no
  // answer.
  bool LoadPricingFromWeb(const std::string& code);

  void Clear() { brands_.clear(); }
  // Deletes every brand with its records before the lists are downloaded
  // again.
  void ClearAll() { Clear(); }
  // Writes every brand's file (CLEDPowerSupplyBrand::SaveXML); answers the
  // brand count.
  int SaveAll() const;

 private:
  std::vector<std::unique_ptr<CLEDPowerSupplyBrand>> brands_;
};

CLEDPowerSupplyDB& GetLEDPowerSupplyDB();
