// The module price list: the price of one LED module per supplier, part
// number and name, kept for the whole program and stored in
// "LED\Prices.xml": root "prices", one "price" element per record with the
// attributes "Brand", "Name", "PartNum" and "Cost" (a comma reads as the
// decimal point), no XML declaration.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CLEDModule;

struct ModulePrice {
  char Brand[51] = {};
  char PartNum[51] = {};
  char Name[51] = {};
  float Cost = 0;
  // Set: the record matches on brand and part number alone. 0 in every
  // record read from a file or a download.
  unsigned char flag = 0;
};

class CModulePrices {
 public:
  // Appends the records of a price document (every child of "prices");
  // false, adding nothing, for a text that is no XML document.
  bool ReadText(const std::string& xml);
  // Empties the list and reads the file; an unreadable file leaves it
  // empty. Marks the list loaded either way.
  void Load(const std::string& path);
  // Reads "LED\Prices.xml" once.
  void EnsureLoaded();
  // The written form of the list.
  std::string WriteText() const;
  // Writes the list to the file, replacing it; the record count, 0 when it
  // cannot be written.
  int Save(const std::string& path) const;
  // Writes "LED\Prices.xml".
  int SavePrices() const;
  // One supplier's prices from the LED database service
  // ("/pricing/module/<code>.xml"): the supplier's records replaced by the
  // answer's, appended at the end, and the list saved. An empty answer or
  // one that is no price document shows message 50224 and changes nothing.
  // Defined with the other downloads (ModulePrices_web.cpp).
  bool LoadPricesFromWeb(const std::string& supplierCode);
  // Keeps the records of other brands (exact); the new count.
  int RemoveBrand(const std::string& brand);
  // The Cost of the first record of the module's brand and part number
  // whose name matches (or that matches on brand and part alone); 0 when
  // none does. Loads the list on first use.
  float PriceOf(const CLEDModule& module);
  // The module's price record (brand, part number, name, the module's own
  // cost, the flag set to matchByPartNumber) looked up: the first record
  // that matches it (brand and part number equal and, unless either has
  // the flag, the names too) takes the cost, 1; none and addWhenMissing:
  // the record is appended with the cost, 2; else 0.
  int SetModulePrice(const CLEDModule& module, float cost, bool matchByPartNumber,
                     bool addWhenMissing);
  // "<prices>\n", a "<price .../>" line for each record of exactly that
  // brand in list order, "</prices>\n": the upload form of one supplier's
  // prices, escaped as the file is.
  std::string FormatBrandPricesXml(const std::string& brand) const;

  std::vector<ModulePrice> Records;
  bool Loaded = false;
};

// The program's price list. User-interface thread only.
CModulePrices& GetModulePrices();
