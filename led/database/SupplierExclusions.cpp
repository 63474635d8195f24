#include "led/database/SupplierExclusions.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "core/files/DataFiles.h"

namespace {

constexpr std::size_t kMaxName = 98;
constexpr const char* kExclusionFile = "exclsup.dat";

std::vector<std::string>& Excluded() {
  static std::vector<std::string> names;
  return names;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

int LoadSupplierExclusions() {
  std::vector<std::string>& names = Excluded();
  names.clear();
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
  const std::vector<std::string>& names = Excluded();
  if (names.empty()) return emptyMeansShown;
  return std::find(names.begin(), names.end(), brand) == names.end();
}
