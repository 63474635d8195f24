/*
 * Keeps the names of suppliers to hide in one shared list, read from and written to a text file
 * with one name per line. LoadSupplierExclusions replaces the list, and SaveExcludedSuppliers
 * writes whatever callers have made of it through the reference.
 */
#include "led/database/SupplierExclusions.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/files/DataFiles.h"
#include "led/database/LEDModules.h"
#include "platform/files/PlatformFiles.h"

namespace {

constexpr std::size_t kMaxName = 98;
constexpr const char* kExclusionFile = "exclsup.dat";

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string>& ExcludedSuppliers() {
  static std::vector<std::string> names;
  return names;
}

int LoadSupplierExclusions() {
  std::vector<std::string>& names = ExcludedSuppliers();
  names.clear();
  // A file that cannot be opened yields no lines, so the list ends up empty and the result is 0.
  std::ifstream in(GetDataFilePath(kExclusionFile));
  std::string line;
  while (std::getline(in, line)) {
    std::string name = Trim(line);
    if (name.empty()) continue;
    if (name.size() > kMaxName) name.resize(kMaxName);
    names.push_back(name);
  }
  return static_cast<int>(names.size());
}

bool IsSupplierShown(const std::string& brand, bool emptyMeansShown) {
  const std::vector<std::string>& names = ExcludedSuppliers();
  // An empty list gives the caller's own answer, so passing false hides every brand until some
  // name is excluded.
  if (names.empty()) return emptyMeansShown;
  return std::find(names.begin(), names.end(), brand) == names.end();
}

bool SaveExcludedSuppliers() {
  std::string text;
  for (const std::string& name : ExcludedSuppliers()) text += name + "\n";
  return PlatformWriteFileAtomically(GetDataFilePath(kExclusionFile), text.data(), text.size());
}

int GetSupplierNames(std::vector<std::string>& names, bool onlyLoaded) {
  names.clear();
  std::vector<std::string> loaded;
  if (onlyLoaded) GetLEDModules().GetModuleBrands(loaded);
  for (const LEDBrandRow& row : LEDBrandTable()) {
    // binary_search needs the loaded brands in ascending order. If none are loaded the filter is
    // off, and every table row is listed even with onlyLoaded.
    if (!loaded.empty() && !std::binary_search(loaded.begin(), loaded.end(), std::string(row.name)))
      continue;
    names.push_back(row.name);
  }
  return static_cast<int>(names.size());
}
