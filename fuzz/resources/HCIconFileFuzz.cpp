// Fuzzes the reader of high-colour icon files ("Icons/*.hci"): any bytes
// give a table whose icons hold exactly their pixels (or none) within the
// largest icon size, and a table that was read writes bytes that read back
// as the same icons.
#include <cstdint>
#include <string>

#include "ui/toolbox/HCIconFile.h"
#include "ui/toolbox/HCIcons.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CHCIcons table;
  const HCIconFileResult result = ParseHighColorIcons(data, size, table);
  if (result != HCIconFileResult::kRead) {
    if (table.GetCount() != 0) __builtin_trap();
    return 0;
  }
  for (int i = 0; i < table.GetCount(); ++i) {
    const HCIcon& icon = table[i];
    if (icon.width > kMaxIconSide || icon.height > kMaxIconSide) __builtin_trap();
    if (icon.HasBitmap() &&
        icon.pixels.size() != static_cast<std::size_t>(icon.width) * icon.height * 4)
      __builtin_trap();
  }
  // Icons of one size write a file that reads back the same.
  bool oneSize = true;
  for (int i = 1; i < table.GetCount(); ++i)
    oneSize = oneSize && table[i].width == table[0].width && table[i].height == table[0].height;
  if (!oneSize || table.GetCount() == 0) return 0;
  const std::string bytes = FormatHighColorIcons(table);
  CHCIcons again;
  if (ParseHighColorIcons(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                          again) != HCIconFileResult::kRead ||
      again.GetCount() != table.GetCount())
    __builtin_trap();
  for (int i = 0; i < table.GetCount(); ++i)
    if (again[i].pixels != table[i].pixels || again[i].id != table[i].id) __builtin_trap();
  return 0;
}
