// The price file of a supplier's power supplies: "part<tab>price" (".tsv")
// or "part,price" (".csv") lines, read into the power-supply database's
// prices of that supplier's records.
#pragma once

#include <string>
#include <vector>

// One price line: a part number and its price.
struct PowerSupplyPriceLine {
  std::string part;
  float price = 0;
};

// What a price file held.
struct PowerSupplyPriceFile {
  std::vector<PowerSupplyPriceLine> prices;
  int ignored = 0;     // lines without exactly two pieces or without a part
                       // number (blank lines apart)
  int unreadable = 0;  // prices that are no number
};

// The separator of a price file's path: ',' for ".csv", '\t' for ".tsv"
// (letter case ignored), 0 for any other path.
char PriceFileSeparator(const std::string& path);
// A price text: a whole decimal number, blanks around it allowed, within
// the range of a float; false for anything else ("", "12abc", "n/a").
bool ParsePriceText(const std::string& text, float& price);

// Reads the lines (at most 999 characters each, a longer one read in
// pieces; "\r\n" ends a line like "\n") split at the separator with the
// pieces trimmed and empty pieces dropped: two pieces are a part number
// and a price, which must be a whole decimal number.
PowerSupplyPriceFile ReadPowerSupplyPrices(const std::string& text, char separator);

// What an import stored.
struct PowerSupplyPriceImport {
  PowerSupplyPriceFile file;
  int stored = 0;   // prices set on a record of the supplier
  int unknown = 0;  // part numbers the supplier has no record of
};

// Sets each price of the text on the database record of the supplier's
// brand list with that part number, then writes every pricing file. A
// supplier without a brand list stores nothing.
PowerSupplyPriceImport ImportPowerSupplyPrices(const std::string& text, char separator,
                                               const std::string& supplier);

// The import's closing message: the prices stored, the lines ignored and
// the prices that were no number.
std::string PowerSupplyPriceImportSummary(const PowerSupplyPriceImport& import);
