// Fuzzes the reader of icon-group files ("Icons/<name>.grp"): any bytes
// give no more records than the bytes hold, each group text shorter than
// its field, and what was read writes a file that reads back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui/toolbox/IconGroups.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<MenuCommand> records = ParseIconGroups(data, size);
  if (size < 8 && !records.empty()) std::abort();
  if (records.size() > size / 4) std::abort();
  for (const MenuCommand& record : records)
    if (record.group.size() >= CIconGroups::kGroupField) std::abort();
  const std::string bytes = FormatIconGroups(records);
  const std::vector<MenuCommand> again =
      ParseIconGroups(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  if (again.size() != records.size()) std::abort();
  for (std::size_t i = 0; i < records.size(); ++i) {
    // A text with a zero byte inside reads back up to it.
    const std::string cut = records[i].group.substr(0, records[i].group.find('\0'));
    if (again[i].id != records[i].id || again[i].group != cut) std::abort();
  }
  return 0;
}
