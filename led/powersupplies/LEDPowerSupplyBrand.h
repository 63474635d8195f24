// The power supplies of one brand, in file order, with the brand's display
// name (at most 49 characters). Each brand is kept in a brand file and a
// pricing file of the data folder (formats in LEDPowerSupply.h):
//
//   "LED\PS\<code>.xml"           ("GE.xml" for the code "GELIGHTING")
//   "LED\PS\Pricing\<code>.xml"
//
// where the code is the brand table's code of the display name, and
// "GENERIC" for a name the table does not hold (the data folder's names are
// found whatever their letter case).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "led/powersupplies/LEDPowerSupply.h"

class CLEDPowerSupplyBrand : public std::vector<CLEDPowerSupply> {
 public:
  // An empty list without a name.
  CLEDPowerSupplyBrand() = default;
  // Stores the name, then loads the brand file (the list cleared first)
  // and the pricing file.
  explicit CLEDPowerSupplyBrand(const std::string& displayName);

  const std::string& GetName() const { return name_; }
  void SetName(const std::string& displayName);

  // Reads the file whole (an unreadable file is an empty text) as a brand
  // file, after clearing the list when asked; answers the record count.
  int LoadXMLFile(const std::string& path, bool clear);
  // The same for a pricing file (prices only).
  int LoadPricingFile(const std::string& path);
  // Writes the brand file, then the pricing file; logs "SaveXML(): %s" to
  // "write-ps.log". 1, or 0 with the message "Unable to open file for
  // writing: %s" when a file cannot be written.
  int SaveXML() const;
  int SavePricingXML() const;
  // Downloads the brand's list (LEDPowerSupplyDB_web.cpp): from
  // "/dump_ps_xml.php" with the public account, or with a user name from
  // "/dump_ps_dev_xml.php" with that account, with "?Brand=" and the
  // brand's query form when a brand is given. The list is cleared, when
  // asked, only once the answer has parsed; a failed request changes
  // nothing. Answers the record count.
  int LoadFromWeb(bool clear, const std::string& brand, const std::string& user,
                  const std::string& password);
  // Every brand file of the folder into this one list, each followed by the
  // pricing file of this list's own brand; logs to "load-ps-array.log".
  int LoadAllBrands();

  // i > 0: records i and i - 1 exchange places.
  void MoveUp(std::size_t i);
  // i < count - 1: records i and i + 1 exchange places.
  void MoveDown(std::size_t i);
  // Ascending by Sort, letter case ignored.
  void SortBySortKey();
  // Ascending by Voltage (stable), then RenumberSortKeys.
  void SortByVoltage();
  // Record k gets Sort "%02d" of k + 1.
  void RenumberSortKeys();
  // The first record of that Name (exact) becomes the record; with none it
  // is appended.
  void AddOrUpdate(const CLEDPowerSupply& record);
  CLEDPowerSupply* FindByName(const std::string& name);
  CLEDPowerSupply* FindByPartNumber(const std::string& part);
  // Logs the search to "psa.log".
  CLEDPowerSupply* FindByNameAndPartNumber(const std::string& name, const std::string& part);
  // The first record whose ListText is the text.
  CLEDPowerSupply* FindByListText(const std::string& text);
  // False when no record has the name.
  bool SetPrice(const std::string& name, float price);
  void Add(const CLEDPowerSupply& record) { push_back(record); }
  void RemoveAt(std::size_t i);

  // The folder of the brand files (made when missing).
  static std::string BrandFolderPath();
  // The brand file and pricing file paths of a display name (folders made).
  static std::string BrandFilePath(const std::string& displayName);
  static std::string PricingFilePath(const std::string& displayName);

 private:
  std::string name_;
};

// The brand table's code of the display name (exact), "Generic" for none.
std::string PowerSupplyBrandCode(const std::string& displayName);
// The brand table's display name of the code (letter case ignored), "" for
// none.
std::string PowerSupplyBrandName(const std::string& code);
// A brand file's base name as its display name: "ge" is "gelighting",
// "generic" (any case) is "Generic", else the table's name of the code
// (case ignored), "" for none.
std::string BrandFromFileName(const std::string& baseName);
// The "*.xml" files (extension case ignored) of "LED\PS", not of its
// sub-folders, sorted by name.
std::vector<std::string> ListPowerSupplyBrandFiles();
