#include "led/database/LEDModules.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/files/Archive.h"

void CLEDModules::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(size());
    for (CLEDModule& row : *this) row.SerializeRecord(ar);
    return;
  }
  const std::uint64_t count = ar.ReadCount();
  if (count > ar.BytesLeft() / LEDMODULE_RECORD_SIZE)
    throw CArchiveException(CArchiveException::endOfFile,
                            "module database of " + std::to_string(count) +
                                " rows runs past the end (" + std::to_string(ar.BytesLeft()) +
                                " bytes left)");
  std::vector<CLEDModule> rows(static_cast<std::size_t>(count));
  for (CLEDModule& row : rows) row.SerializeRecord(ar);
  static_cast<std::vector<CLEDModule>&>(*this) = std::move(rows);
}

std::size_t CLEDModules::Add(const CLEDModule& module) {
  push_back(module);
  return size() - 1;
}

void CLEDModules::SetAt(std::size_t index, const CLEDModule& module) {
  if (index < size()) (*this)[index].Assign(module);
}

bool CLEDModules::IsBrandSelected(const std::string& brand) const {
  return SelectedBrands.empty() ||
         std::find(SelectedBrands.begin(), SelectedBrands.end(), brand) != SelectedBrands.end();
}

CLEDModules& GetLEDModules() {
  static CLEDModules modules;
  return modules;
}
