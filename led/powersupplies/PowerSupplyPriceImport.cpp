#include "led/powersupplies/PowerSupplyPriceImport.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "core/files/PathHelpers.h"
#include "core/FormatText.h"
#include "core/StringHelpers.h"
#include "led/powersupplies/LEDPowerSupplyDB.h"

namespace {

// Lines longer than this are read in pieces, as a line reader of that
// buffer size does.
constexpr std::size_t kMaxLine = 999;

void ReadLine(const std::string& line, char separator, PowerSupplyPriceFile& file) {
  if (StrippedText(line).empty()) return;
  const char delimiters[2] = {separator, 0};
  std::vector<std::string> pieces;
  SplitString(pieces, line.c_str(), delimiters, true);
  // A piece of blanks alone is trimmed to nothing: no part number (it
  // would match every record without one).
  if (pieces.size() != 2 || pieces[0].empty()) {
    ++file.ignored;
    return;
  }
  PowerSupplyPriceLine price;
  price.part = pieces[0];
  if (!ParsePriceText(pieces[1], price.price)) {
    ++file.unreadable;
    return;
  }
  file.prices.push_back(std::move(price));
}

}  // namespace

bool ParsePriceText(const std::string& text, float& price) {
  const std::string trimmed = StrippedText(text);
  if (trimmed.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(trimmed.c_str(), &end);
  if (errno != 0 || end != trimmed.c_str() + trimmed.size() || !std::isfinite(value) ||
      std::fabs(value) > 3.0e38)
    return false;
  price = static_cast<float>(value);
  return true;
}

char PriceFileSeparator(const std::string& path) {
  if (HasFileExtension(path.c_str(), ".csv")) return ',';
  if (HasFileExtension(path.c_str(), ".tsv")) return '\t';
  return 0;
}

PowerSupplyPriceFile ReadPowerSupplyPrices(const std::string& text, char separator) {
  PowerSupplyPriceFile file;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Embedded NULs end a line's text as they would in a line buffer.
    line.resize(std::char_traits<char>::length(line.c_str()));
    for (std::size_t at = 0; at < line.size() || at == 0; at += kMaxLine) {
      ReadLine(line.substr(at, kMaxLine), separator, file);
      if (line.size() <= kMaxLine) break;
    }
  }
  return file;
}

PowerSupplyPriceImport ImportPowerSupplyPrices(const std::string& text, char separator,
                                               const std::string& supplier) {
  PowerSupplyPriceImport import;
  import.file = ReadPowerSupplyPrices(text, separator);
  CLEDPowerSupplyDB& db = GetLEDPowerSupplyDB();
  CLEDPowerSupplyBrand* brand = db.FindBrand(supplier);
  for (const PowerSupplyPriceLine& line : import.file.prices) {
    const CLEDPowerSupply* record = brand ? brand->FindByPartNumber(line.part) : nullptr;
    if (record && db.SetPrice(*record, line.price))
      ++import.stored;
    else
      ++import.unknown;
  }
  db.SaveAllPricing();
  return import;
}

std::string PowerSupplyPriceImportSummary(const PowerSupplyPriceImport& import) {
  std::string text = FormatTemp(TranslateText("%d prices were stored."), import.stored);
  if (import.unknown > 0)
    text += std::string("\n") +
            FormatTemp(TranslateText("%d part numbers were not found."), import.unknown);
  if (import.file.ignored > 0)
    text += std::string("\n") +
            FormatTemp(TranslateText("%d lines without exactly two pieces were ignored."),
                       import.file.ignored);
  if (import.file.unreadable > 0)
    text += std::string("\n") + FormatTemp(TranslateText("%d prices are no number and were skipped."),
                                           import.file.unreadable);
  return text;
}
